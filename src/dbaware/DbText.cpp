#include "dbaware/DbText.h"

#include "dbaware/DbTextBinding.h"

DbText::DbText(QWidget* parent)
    : QLineEdit(parent) {
    setReadOnly(true);
    m_binding = new DbTextBinding(this, {[this] { return text(); },
                                         [this](const QString& t) {
                                             setText(t);
                                             setCursorPosition(0);
                                         },
                                         [this](Qt::Alignment a) {
                                             if (alignment() != a)
                                                 setAlignment(a);
                                         },
                                         {},
                                         [] { return true; }});
}

DbText::~DbText() = default;

void DbText::setDataSource(DataSource* source) {
    m_binding->setDataSource(source);
}

DataSource* DbText::dataSource() const {
    return m_binding->link().dataSource();
}

void DbText::setFieldName(const QString& name) {
    m_binding->setFieldName(name);
}

const QString& DbText::fieldName() const {
    return m_binding->link().fieldName();
}

Field* DbText::field() const {
    return m_binding->link().field();
}

void DbText::setBold(bool bold) {
    QFont f = font();
    f.setBold(bold);
    setFont(f);
}

bool DbText::isBold() const {
    return font().bold();
}

void DbText::setSkippedByTab(bool skipped) {
    setFocusPolicy(skipped ? Qt::ClickFocus : Qt::StrongFocus);
}

bool DbText::isSkippedByTab() const {
    return !(focusPolicy() & Qt::TabFocus);
}
