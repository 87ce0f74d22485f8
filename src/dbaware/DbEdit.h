#pragma once

#include <QLineEdit>

class DataSource;
class DbTextBinding;
class FieldDataLink;
class Field;

// An edit box bound to one field of a data source. It shows the current row's
// field (the edit text while it has the focus, e.g. money without its symbol;
// the display text otherwise), aligned as the field says and limited to the
// size of a text field. Typing into an existing row puts the row into edit
// state; a key is refused when the row cannot be changed (read-only data set,
// calculated field, a before-edit hook that refuses). What was typed reaches
// the field when the box is left and when the row is posted; text that does
// not convert shows the data layer's message and keeps the focus and the typed
// text in the box. Esc drops what was typed.
//
// textChanged() fires whenever the shown text changes, by the user or because
// the row changed (windows colour their boxes from it).
class DbEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit DbEdit(QWidget* parent = nullptr);
    ~DbEdit() override;

    void setDataSource(DataSource* source);
    DataSource* dataSource() const;
    void setFieldName(const QString& name);
    const QString& fieldName() const;
    // The bound field, or none while the data set is closed.
    Field* field() const;
    FieldDataLink& dataLink();

    // A box the Tab key passes over (it still takes the focus by a click).
    void setSkippedByTab(bool skipped);
    bool isSkippedByTab() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    DbTextBinding* m_binding;
};
