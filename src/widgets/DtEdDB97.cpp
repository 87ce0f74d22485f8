#include "widgets/DtEdDB97.h"

#include "dbaware/FieldDataLink.h"
#include "platform/DateText.h"
#include "platform/Messages.h"
#include "platform/OdologError.h"
#include "storage/DataSet.h"
#include "storage/Field.h"

#include <cmath>
#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>

TDbDateEdit97::TDbDateEdit97(QWidget* parent)
    : TDateEdit97(parent)
    , m_link(new FieldDataLink(this)) {
    resize(121, 22);
    m_link->onUpdateData = [this] { writeField(); };
    connect(m_link, &FieldDataLink::dataChanged, this, &TDbDateEdit97::readField);
    connect(m_link, &FieldDataLink::editingChanged, this, &TDbDateEdit97::updateReadOnly);
    connect(m_link, &FieldDataLink::activeChanged, this, &TDbDateEdit97::updateReadOnly);
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (!m_reading)
            m_link->modified();
    });
    readField();
    updateReadOnly();
}

TDbDateEdit97::~TDbDateEdit97() = default;

DataSource* TDbDateEdit97::dataSource() const {
    return m_link->dataSource();
}

// A data source that goes away unbinds the edit.
void TDbDateEdit97::setDataSource(DataSource* source) {
    if (DataSource* old = m_link->dataSource())
        disconnect(old, &QObject::destroyed, this, nullptr);
    m_link->setDataSource(source);
    if (source) {
        connect(source, &QObject::destroyed, this, [this] {
            m_link->setDataSource(nullptr);
            readField();
            updateReadOnly();
        });
    }
    updateReadOnly();
}

QString TDbDateEdit97::dataField() const {
    return m_link->fieldName();
}

void TDbDateEdit97::setDataField(const QString& name) {
    m_link->setFieldName(name);
    updateReadOnly();
}

void TDbDateEdit97::setDataReadOnly(bool on) {
    m_dataReadOnly = on;
    updateReadOnly();
}

Field* TDbDateEdit97::field() const {
    return m_link->field();
}

void TDbDateEdit97::updateReadOnly() {
    setReadOnly(m_dataReadOnly || !(m_link->isEditing() && m_link->canModify()));
}

// Called from event handlers: a refusal of the data set (a hook that throws)
// is shown, and the edit stays as it is.
void TDbDateEdit97::beginEdit() {
    if (!m_dataReadOnly && m_link->canModify() && !m_link->isEditing())
        guarded([this] { m_link->edit(); });
}

// Shows the field. A row without a date shows no date (and the edit's date is
// 0 then, not the date of the row shown before).
void TDbDateEdit97::readField() {
    m_reading = true;
    const bool open = m_link->isActive();
    if (clearButton())
        clearButton()->setEnabled(open);
    if (validateButton())
        validateButton()->setEnabled(open);
    popupButton()->setEnabled(open && options().testFlag(TDateOption::doCanPopup));
    const Field* f = m_link->field();
    const double value = f ? f->asDate() : 0.0;
    setDate(value);
    if (m_link->isEditing() && isEntered())
        showMasked();
    m_reading = false;
}

// Runs when the edit is left with its text changed and before the row is
// posted. A text that is no date, where a date was held, keeps the field as it
// is, shows the last good date again in the error colour and throws.
void TDbDateEdit97::writeField() {
    const bool converted = convertText();
    Field* f = m_link->field();
    if (!f || !m_link->isEditing())
        return;
    if (date() == 0.0) {
        if (!f->isNull())
            f->clear();
        if (converted)
            setDateValid(true);
        return;
    }
    const QString typed = text();
    const std::optional<double> value = converted ? textAsDate(typed) : std::nullopt;
    if (!value) {
        m_reading = true; // showing the old date again is no change of the user's
        setText(options().testFlag(TDateOption::doIsMasked) ? entryFormat().maskedText(date())
                                                            : entryFormat().displayText(date()));
        m_reading = false;
        setDateValid(false);
        selectAll();
        if (!m_leaving && !hasFocus())
            QTimer::singleShot(0, this, [this] {
                setFocus(Qt::OtherFocusReason);
                selectAll();
            });
        throw ConvertError(DateText::invalidDateMessage(typed));
    }
    setDate(*value);
    if (f->isNull() || f->asDate() != *value)
        f->setDate(*value);
    setDateValid(true);
}

void TDbDateEdit97::clickAction() {
    beginEdit();
}

bool TDbDateEdit97::shortcutsActive() const {
    return m_link->isEditing();
}

void TDbDateEdit97::entering() {
    beginEdit();
    TDateEdit97::entering();
}

// The field is written first; a text that is no date aborts the leaving: the
// error shows once the focus change is over, and the edit takes the focus back.
void TDbDateEdit97::leaving() {
    if (m_link->isModified()) {
        try {
            m_leaving = true;
            m_link->updateRecord();
            m_leaving = false;
        } catch (const OdologError& error) {
            m_leaving = false;
            abortLeaving();
            const QString message = error.message();
            QTimer::singleShot(0, this, [this, message] {
                Messages::error(message);
                setFocus(Qt::OtherFocusReason);
                selectAll();
            });
            return;
        }
    }
    TDateEdit97::leaving();
}

bool TDbDateEdit97::isShortcutKey(const QKeyEvent* e) const {
    const TButtonsShortCut& keys = *shortCuts();
    const int key = e->key();
    return (keys.btnClear() != 0 && key == keys.btnClear()) ||
           (keys.btnPopup() != 0 && key == keys.btnPopup()) ||
           (keys.btnValidate() != 0 && key == keys.btnValidate());
}

// Digits, Backspace, Delete, Shift+Insert, Ctrl+V and Ctrl+X start editing.
bool TDbDateEdit97::startsEditing(const QKeyEvent* e) {
    const Qt::KeyboardModifiers mods = e->modifiers();
    switch (e->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        return true;
    case Qt::Key_Insert:
        return mods.testFlag(Qt::ShiftModifier);
    case Qt::Key_V:
    case Qt::Key_X:
        return mods.testFlag(Qt::ControlModifier);
    default:
        break;
    }
    const QString t = e->text();
    return t.size() == 1 && t.at(0) >= u'0' && t.at(0) <= u'9';
}

void TDbDateEdit97::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        setDateValid(true);
        m_link->reset();
        selectAll();
        e->accept();
        return;
    }
    if (!m_link->isEditing() && isShortcutKey(e)) {
        e->accept();
        return;
    }
    if (startsEditing(e))
        beginEdit();
    TDateEdit97::keyPressEvent(e);
}

// The edit's own menu: cutting, deleting and pasting start editing first. (In
// browse state the edit is read-only, and a standard menu would offer none of
// them.)
void TDbDateEdit97::contextMenuEvent(QContextMenuEvent* e) {
    QMenu menu(this);
    const bool canEdit = !m_dataReadOnly && m_link->canModify();
    const bool selected = hasSelectedText();
    auto add = [&](const char* name, const QString& text, bool enabled, auto action) {
        QAction* a = menu.addAction(text);
        a->setObjectName(QLatin1String(name));
        a->setEnabled(enabled);
        connect(a, &QAction::triggered, this, action);
    };
    auto editing = [this](void (QLineEdit::*step)()) {
        return [this, step] {
            beginEdit();
            if (!isReadOnly())
                (this->*step)();
        };
    };
    add("edit-cut", QStringLiteral("Cu&t"), canEdit && selected, editing(&QLineEdit::cut));
    add("edit-copy", QStringLiteral("&Copy"), selected, [this] { copy(); });
    add("edit-paste", QStringLiteral("&Paste"),
        canEdit && !QGuiApplication::clipboard()->text().isEmpty(), editing(&QLineEdit::paste));
    add("edit-delete", QStringLiteral("Delete"), canEdit && selected, editing(&QLineEdit::del));
    menu.addSeparator();
    add("select-all", QStringLiteral("Select All"), !text().isEmpty(), [this] { selectAll(); });
    menu.exec(e->globalPos());
}
