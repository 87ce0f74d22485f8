#include "dbaware/DbTextBinding.h"

#include "platform/Messages.h"
#include "platform/OdologError.h"
#include "storage/DataSet.h"
#include "storage/Field.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QTimer>
#include <QWidget>

DbTextBinding::DbTextBinding(QWidget* control, Access access)
    : QObject(control)
    , m_control(control)
    , m_access(std::move(access)) {
    m_link.onUpdateData = [this] { write(); };
    connect(&m_link, &FieldDataLink::dataChanged, this, &DbTextBinding::refresh);
}

void DbTextBinding::setDataSource(DataSource* source) {
    m_link.setDataSource(source);
}

void DbTextBinding::setFieldName(const QString& name) {
    m_link.setFieldName(name);
}

bool DbTextBinding::changesText(const QKeyEvent* event, bool multiLine) {
    static const QKeySequence::StandardKey editing[] = {
        QKeySequence::Paste,
        QKeySequence::Cut,
        QKeySequence::Undo,
        QKeySequence::Redo,
        QKeySequence::Delete,
        QKeySequence::Backspace,
        QKeySequence::DeleteEndOfWord,
        QKeySequence::DeleteStartOfWord,
        QKeySequence::DeleteEndOfLine,
        QKeySequence::DeleteCompleteLine,
    };
    for (QKeySequence::StandardKey key : editing) {
        if (event->matches(key))
            return true;
    }
    switch (event->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return multiLine;
    default:
        break;
    }
    const QString text = event->text();
    if (text.isEmpty() || !text.at(0).isPrint())
        return false;
    return !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
}

bool DbTextBinding::beginChange() {
    if (isReadOnly() || !m_link.canModify())
        return false;
    if (m_link.isEditing())
        return true;
    bool started = false;
    guarded([&] { started = m_link.edit(); });
    return started;
}

void DbTextBinding::userChanged() {
    if (m_showing)
        return;
    if (!m_link.isEditing()) {
        // a change that did not come through a key (paste from the menu, drop)
        const QString typed = m_access.text();
        if (!beginChange()) {
            refresh();
            return;
        }
        if (m_access.text() != typed) {
            m_showing = true;
            m_access.setText(typed);
            m_showing = false;
        }
    }
    if (isReadOnly() || !m_link.canModify()) {
        refresh();
        return;
    }
    m_link.modified();
}

bool DbTextBinding::isReadOnly() const {
    return m_access.readOnly && m_access.readOnly();
}

void DbTextBinding::write() {
    Field* f = m_link.field();
    if (!f)
        return;
    try {
        f->setText(m_access.text());
    } catch (const ConvertError&) {
        // the post stops; the user corrects the text in this box
        refocusLater();
        throw;
    }
}

void DbTextBinding::refocusLater() {
    QTimer::singleShot(0, this, [this] {
        if (m_control && m_control->isVisible())
            m_control->setFocus(Qt::OtherFocusReason);
    });
}

void DbTextBinding::focusIn() {
    if (!m_link.isModified())
        refresh();
}

void DbTextBinding::focusOut(Qt::FocusReason reason) {
    // a pop-up menu or another application taking the focus is no leaving
    if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason || m_leaving)
        return;
    if (m_link.isModified()) {
        m_leaving = true;
        const bool ok = guarded([this] { m_link.updateRecord(); });
        m_leaving = false;
        if (!ok)
            return; // write() has asked for the focus back; the typed text stays
    }
    refresh();
}

bool DbTextBinding::escape() {
    if (!m_link.isModified())
        return false;
    m_link.reset();
    return true;
}

void DbTextBinding::refresh() {
    if (!m_control)
        return;
    const Field* f = m_link.field();
    QString shown;
    if (f)
        shown = m_control->hasFocus() && !isReadOnly() && m_link.canModify() ? f->editText()
                                                                             : f->text();
    if (m_access.text() != shown) {
        m_showing = true;
        m_access.setText(shown);
        m_showing = false;
    }
    if (m_access.setAlignment)
        m_access.setAlignment((f ? f->alignment() : Qt::AlignLeft) | Qt::AlignVCenter);
    if (m_access.setMaxLength)
        m_access.setMaxLength(f && f->type() == FieldType::Text ? f->size() : 0);
    // without a name of its own the box is known by its field's label
    if (f && (m_control->accessibleName().isEmpty() || m_control->accessibleName() == m_autoName)) {
        m_autoName = f->displayName();
        m_control->setAccessibleName(m_autoName);
    }
}
