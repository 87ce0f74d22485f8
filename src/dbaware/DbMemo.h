#pragma once

#include <QPlainTextEdit>

class DataSource;
class DbTextBinding;
class FieldDataLink;
class Field;

// A multi-line box bound to a (memo) field, with both scroll bars and no line
// wrapping. It behaves as DbEdit: typing starts edit state, the text reaches
// the field on leaving and on post, Esc drops what was typed. Return starts a
// new line; Tab moves on to the next control. A read-only memo
// (setReadOnly(true)) only shows the field and follows the rows: no key, paste
// or drop changes its text or starts edit state.
class DbMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit DbMemo(QWidget* parent = nullptr);
    ~DbMemo() override;

    void setDataSource(DataSource* source);
    DataSource* dataSource() const;
    void setFieldName(const QString& name);
    const QString& fieldName() const;
    Field* field() const;
    FieldDataLink& dataLink();

    void setSkippedByTab(bool skipped);
    bool isSkippedByTab() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    DbTextBinding* m_binding;
};
