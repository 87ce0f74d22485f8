#include "dbaware/DbEdit.h"

#include "dbaware/DbTextBinding.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>

DbEdit::DbEdit(QWidget* parent)
    : QLineEdit(parent) {
    m_binding = new DbTextBinding(this, {[this] { return text(); },
                                         [this](const QString& t) { setText(t); },
                                         [this](Qt::Alignment a) {
                                             if (alignment() != a)
                                                 setAlignment(a);
                                         },
                                         [this](int n) {
                                             // setting the limit resets the selection, so only on a
                                             // change
                                             if (maxLength() != (n > 0 ? n : 32767))
                                                 setMaxLength(n > 0 ? n : 32767);
                                         },
                                         [this] { return isReadOnly(); }});
    connect(this, &QLineEdit::textEdited, m_binding, &DbTextBinding::userChanged);
}

DbEdit::~DbEdit() = default;

void DbEdit::setDataSource(DataSource* source) {
    m_binding->setDataSource(source);
}

DataSource* DbEdit::dataSource() const {
    return m_binding->link().dataSource();
}

void DbEdit::setFieldName(const QString& name) {
    m_binding->setFieldName(name);
}

const QString& DbEdit::fieldName() const {
    return m_binding->link().fieldName();
}

Field* DbEdit::field() const {
    return m_binding->link().field();
}

FieldDataLink& DbEdit::dataLink() {
    return m_binding->link();
}

void DbEdit::setSkippedByTab(bool skipped) {
    setFocusPolicy(skipped ? Qt::ClickFocus : Qt::StrongFocus);
}

bool DbEdit::isSkippedByTab() const {
    return !(focusPolicy() & Qt::TabFocus);
}

void DbEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && m_binding->escape()) {
        selectAll();
        event->accept();
        return;
    }
    if (!isReadOnly() && DbTextBinding::changesText(event, false) && !m_binding->beginChange()) {
        QApplication::beep();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void DbEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    m_binding->focusIn();
}

void DbEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    m_binding->focusOut(event->reason());
}
