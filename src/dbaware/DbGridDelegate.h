#pragma once

#include <QPointer>
#include <QStyledItemDelegate>

class DbGrid;

// Draws the grid's cells and makes their editors: a line edit, a drop-down
// list where the column has a pick list, and a "..." button inside the editor
// where the column asks for one. Knows the one editor open at a time so that
// the grid can write its text when the row is posted.
class DbGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit DbGridDelegate(DbGrid* grid);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;

    // The open cell editor, if any, and its column.
    QWidget* openEditor() const { return m_editor; }
    int openColumn() const { return m_column; }
    static QString editorText(const QWidget* editor);
    // The user changed the editor's text since it opened.
    static bool isChanged(const QWidget* editor);
    // The editor's text now counts as unchanged (it has been written).
    static void markWritten(QWidget* editor);

Q_SIGNALS:
    void ellipsisClicked(int column);

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    DbGrid* m_grid;
    mutable QPointer<QWidget> m_editor;
    mutable int m_column = -1;
};
