#pragma once

#include "dbaware/DbEdit.h"
#include "dbaware/DbText.h"
#include "widgets/DtEdDB97.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QList>
#include <QString>
#include <span>
#include <type_traits>
#include <variant>

class DataSource;
class QVBoxLayout;
class QLabel;
class QWidget;

// What the record pages share: how a hint is shown, captions, the bound boxes
// written as rows of a table, the date edits and the Tab order.
namespace PageParts {

// Whether a control's hint also pops up as its tooltip.
enum class Tip { Off, Shown };

// The hint is the control's status tip and accessible description; with
// Tip::Shown it is its tooltip too.
void setHint(QWidget* control, const QString& hint, Tip tip);

// A caption for `control` (its buddy), which takes the caption as its
// accessible name.
QLabel* caption(const QString& text, QWidget* control, QWidget* parent);
// A caption that belongs to no control, such as "(Miles/KM)" after a box.
QLabel* plainCaption(const QString& text, QWidget* parent);

// Every date edit of the pages: its buttons are Tab stops, the date can be
// cleared, a calendar popped up and the digits typed masked; the calendar
// marks dates in blue and names days "Mo".."Su" and months "January".."December".
void setUpDateEdit(TDateEdit97* edit);

// The bound controls, bound to one field of `source`.
void bind(DbEdit* control, DataSource* source, const QString& field);
void bind(DbText* control, DataSource* source, const QString& field);
void bind(TDbDateEdit97* control, DataSource* source, const QString& field);

// The Tab stops a control brings: itself, and for a date edit its buttons,
// left to right as they are drawn.
QList<QWidget*> tabStops(QWidget* control);
// Tab moves through the controls (with the Tab stops they bring) in this order.
void setTabOrder(const QList<QWidget*>& controls);

// The page member that receives one of the bound boxes of a layout table.
template <class Page>
using BoxSlot = std::variant<DbEdit * Page::*, TDbDateEdit97 * Page::*, DbText * Page::*>;

// One captioned box of a page, as a row of the page's layout table.
template <class Page> struct BoxDef {
    int group;             // the line or group box the box sits in
    const char16_t* label; // the caption before (above or left of) the box
    const char16_t* field; // the bound field
    int width;             // fixed width in pixels; 0: as wide as the layout makes it
    const char16_t* hint;  // empty: none
    Tip tip;               // whether the hint shows as a tooltip
    const char16_t* after; // the caption after the box; empty: none
    BoxSlot<Page> control; // the member the new box is stored in
};

inline QString text(const char16_t* s) {
    return QString::fromUtf16(s);
}

// Sets up a new control of a layout table (a date edit as every date edit of
// the pages is).
void prepare(QWidget* control);

// Creates the box of `def` in `parent`, stores it in its page member and gives
// it its width, name and hint; bindBox() binds it.
template <class Page> QWidget* makeBox(Page* page, const BoxDef<Page>& def, QWidget* parent) {
    QWidget* made = std::visit(
        [&](auto member) -> QWidget* {
            using Control = std::remove_pointer_t<std::remove_reference_t<decltype(page->*member)>>;
            auto* control = new Control(parent);
            page->*member = control;
            return control;
        },
        def.control);
    prepare(made);
    made->setObjectName(QStringLiteral("ded") + text(def.field));
    if (def.width > 0)
        made->setFixedWidth(def.width);
    made->setAccessibleName(text(def.label));
    if (*def.hint)
        setHint(made, text(def.hint), def.tip);
    return made;
}

// Binds the box made for `def` to its field of `source`.
template <class Page> void bindBox(Page* page, const BoxDef<Page>& def, DataSource* source) {
    std::visit([&](auto member) { bind(page->*member, source, text(def.field)); }, def.control);
}

template <class Page>
void bindBoxes(Page* page, std::span<const BoxDef<Page>> boxes, DataSource* source) {
    for (const BoxDef<Page>& def : boxes)
        bindBox(page, def, source);
}

// A group box of a page: its title and fixed width.
struct GroupDef {
    const char16_t* title;
    int width;
};

// Puts the next box of a group box into its layout: the caption on a line of
// its own, below it the box with its caption after.
void placeInGroup(QVBoxLayout* layout, QLabel* caption, QWidget* box, QLabel* after);
QVBoxLayout* groupLayout(QGroupBox* group);

// The group boxes side by side in `row`, each holding the boxes of the table
// that name it (not yet bound); returns the boxes in table order.
template <class Page>
QList<QWidget*> addGroups(Page* page, std::span<const GroupDef> groups,
                          std::span<const BoxDef<Page>> boxes, QHBoxLayout* row) {
    QList<QWidget*> made;
    for (int g = 0; g < int(groups.size()); ++g) {
        auto* group = new QGroupBox(text(groups[g].title), page);
        group->setFixedWidth(groups[g].width);
        QVBoxLayout* layout = groupLayout(group);
        for (const BoxDef<Page>& def : boxes) {
            if (def.group != g)
                continue;
            QWidget* box = makeBox(page, def, group);
            QLabel* after = *def.after ? plainCaption(text(def.after), group) : nullptr;
            placeInGroup(layout, caption(text(def.label), box, group), box, after);
            made << box;
        }
        layout->addStretch(1);
        row->addWidget(group);
    }
    row->addStretch(1);
    return made;
}

} // namespace PageParts
