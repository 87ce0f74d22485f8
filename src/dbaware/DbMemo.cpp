#include "dbaware/DbMemo.h"

#include "dbaware/DbTextBinding.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>

DbMemo::DbMemo(QWidget* parent)
    : QPlainTextEdit(parent) {
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setTabChangesFocus(true);
    m_binding = new DbTextBinding(this, {[this] { return toPlainText(); },
                                         [this](const QString& t) { setPlainText(t); },
                                         {},
                                         {},
                                         [this] { return isReadOnly(); }});
    connect(this, &QPlainTextEdit::textChanged, m_binding, &DbTextBinding::userChanged);
}

DbMemo::~DbMemo() = default;

void DbMemo::setDataSource(DataSource* source) {
    m_binding->setDataSource(source);
}

DataSource* DbMemo::dataSource() const {
    return m_binding->link().dataSource();
}

void DbMemo::setFieldName(const QString& name) {
    m_binding->setFieldName(name);
}

const QString& DbMemo::fieldName() const {
    return m_binding->link().fieldName();
}

Field* DbMemo::field() const {
    return m_binding->link().field();
}

FieldDataLink& DbMemo::dataLink() {
    return m_binding->link();
}

void DbMemo::setSkippedByTab(bool skipped) {
    setFocusPolicy(skipped ? Qt::ClickFocus : Qt::StrongFocus);
}

bool DbMemo::isSkippedByTab() const {
    return !(focusPolicy() & Qt::TabFocus);
}

void DbMemo::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && m_binding->escape()) {
        event->accept();
        return;
    }
    if (!isReadOnly() && DbTextBinding::changesText(event, true) && !m_binding->beginChange()) {
        QApplication::beep();
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void DbMemo::focusInEvent(QFocusEvent* event) {
    QPlainTextEdit::focusInEvent(event);
    m_binding->focusIn();
}

void DbMemo::focusOutEvent(QFocusEvent* event) {
    QPlainTextEdit::focusOutEvent(event);
    m_binding->focusOut(event->reason());
}
