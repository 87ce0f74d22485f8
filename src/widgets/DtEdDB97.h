#pragma once

#include "widgets/DtEdit97.h"

class DataSource;
class Field;
class FieldDataLink;

// The date edit bound to a date field: it shows the field of the current row
// and writes the entered date back when it is left and when the row is posted.
// It is read-only except while its row is being edited; entering it, clicking
// it or one of its buttons, and starting to type put the row into edit state.
class TDbDateEdit97 : public TDateEdit97 {
    Q_OBJECT
public:
    explicit TDbDateEdit97(QWidget* parent = nullptr);
    ~TDbDateEdit97() override;

    DataSource* dataSource() const;
    void setDataSource(DataSource* source);
    QString dataField() const;
    void setDataField(const QString& name);
    // The link refuses to edit.
    bool isDataReadOnly() const { return m_dataReadOnly; }
    void setDataReadOnly(bool on);

    FieldDataLink* link() const { return m_link; }
    Field* field() const;

protected:
    void clickAction() override;
    bool shortcutsActive() const override;
    void entering() override;
    void leaving() override;
    void keyPressEvent(QKeyEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    void beginEdit();
    void readField();
    void writeField();
    void updateReadOnly();
    bool isShortcutKey(const QKeyEvent* e) const;
    static bool startsEditing(const QKeyEvent* e);

    FieldDataLink* m_link;
    bool m_dataReadOnly = false;
    bool m_reading = false;
    bool m_leaving = false;
};
