#pragma once

#include "dbaware/FieldDataLink.h"

#include <functional>
#include <QObject>
#include <QPointer>
#include <QString>
#include <Qt>

class QKeyEvent;
class QWidget;

// The behaviour the bound text boxes (DbEdit, DbMemo, DbText) share, kept
// apart from the widget classes so that each box only forwards its events:
//  - shows the field: its edit text while the box has the focus and the field
//    can be changed, its display text otherwise;
//  - a change by the user first puts the row into edit state (refused, and the
//    key dropped, when the row cannot be changed);
//  - what was typed is written to the field when the box is left and when the
//    row is about to be posted; text that does not convert shows the data
//    layer's message and the focus comes back to the box with the typed text;
//  - Esc drops what was typed and shows the field again.
class DbTextBinding : public QObject {
    Q_OBJECT
public:
    // How the binding reads and writes the box's text and its text settings.
    struct Access {
        std::function<QString()> text;
        std::function<void(const QString&)> setText;
        std::function<void(Qt::Alignment)> setAlignment; // may be empty
        std::function<void(int)> setMaxLength;           // may be empty; 0 lifts the limit
        std::function<bool()> readOnly;                  // may be empty: never read-only
    };

    DbTextBinding(QWidget* control, Access access);

    FieldDataLink& link() { return m_link; }
    const FieldDataLink& link() const { return m_link; }

    void setDataSource(DataSource* source);
    void setFieldName(const QString& name);

    // True when the key would change the text of a box (printable text,
    // Backspace, Delete, cut, paste, undo, ...). `multiLine` adds Return.
    static bool changesText(const QKeyEvent* event, bool multiLine);

    // A change by the user is about to happen: puts the row into edit state.
    // False when the row cannot be changed; the change must then be refused.
    bool beginChange();
    // The user changed the text by any path (typing, paste, drop).
    void userChanged();
    // True while the binding itself puts text into the box.
    bool isShowing() const { return m_showing; }

    void focusIn();
    void focusOut(Qt::FocusReason reason);
    // Esc: true when something typed was dropped (the key is then used up).
    bool escape();

    // Shows the field's value again.
    void refresh();

private:
    bool isReadOnly() const;
    void write();
    void refocusLater();

    QPointer<QWidget> m_control;
    Access m_access;
    FieldDataLink m_link;
    bool m_showing = false;
    bool m_leaving = false;
    QString m_autoName;
};
