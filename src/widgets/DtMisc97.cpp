#include "widgets/DtMisc97.h"

#include "platform/Locale.h"

#include <Qt>

TDayName::TDayName() {
    const QStringList& shortNames = Locale::current().shortDayNames; // Sunday first
    for (int day = 1; day <= 7; ++day)
        m_names[std::size_t(day - 1)] = shortNames.value(day % 7).left(maxLength);
}

QString TDayName::name(int dayOfWeek) const {
    Q_ASSERT(dayOfWeek >= 1 && dayOfWeek <= 7);
    return m_names[std::size_t(dayOfWeek - 1)];
}

void TDayName::setName(int dayOfWeek, const QString& text) {
    Q_ASSERT(dayOfWeek >= 1 && dayOfWeek <= 7);
    const QString cut = text.left(maxLength);
    if (m_names[std::size_t(dayOfWeek - 1)] == cut)
        return;
    m_names[std::size_t(dayOfWeek - 1)] = cut;
    Q_EMIT changed();
}

void TDayName::setNames(const std::array<QString, 7>& mondayFirst) {
    for (std::size_t i = 0; i < mondayFirst.size(); ++i)
        m_names[i] = mondayFirst[i].left(maxLength);
    Q_EMIT changed();
}

// A title shows the month by itself: the stand-alone names, not the forms a
// date uses ("grudzień", not "grudnia"). Settings without them give the long names.
TMonthName::TMonthName() {
    const LocaleSettings& loc = Locale::current();
    for (int month = 1; month <= 12; ++month) {
        QString name = loc.standaloneMonthNames.value(month - 1);
        if (name.isEmpty())
            name = loc.longMonthNames.value(month - 1);
        m_names[std::size_t(month - 1)] = name.left(maxLength);
    }
}

QString TMonthName::name(int month) const {
    Q_ASSERT(month >= 1 && month <= 12);
    return m_names[std::size_t(month - 1)];
}

void TMonthName::setName(int month, const QString& text) {
    Q_ASSERT(month >= 1 && month <= 12);
    const QString cut = text.left(maxLength);
    if (m_names[std::size_t(month - 1)] == cut)
        return;
    m_names[std::size_t(month - 1)] = cut;
    Q_EMIT changed();
}

void TMonthName::setNames(const std::array<QString, 12>& januaryFirst) {
    for (std::size_t i = 0; i < januaryFirst.size(); ++i)
        m_names[i] = januaryFirst[i].left(maxLength);
    Q_EMIT changed();
}

TCalendarColors::TCalendarColors()
    : m_colors{QColor(Qt::black), QColor(Qt::black), QColor(Qt::red), QColor(0, 0, 128),
               QColor(Qt::blue)} {}

QColor TCalendarColors::color(Role role) const {
    return m_colors[std::size_t(role)];
}

void TCalendarColors::setColor(Role role, const QColor& value) {
    if (m_colors[std::size_t(role)] == value)
        return;
    m_colors[std::size_t(role)] = value;
    Q_EMIT changed();
}

void TButtonsShortCut::setKeyAlt(bool on) {
    m_keyAlt = on;
    if (on)
        m_keyCtrl = false;
    Q_EMIT changed();
}

void TButtonsShortCut::setKeyCtrl(bool on) {
    m_keyCtrl = on;
    if (on)
        m_keyAlt = false;
    Q_EMIT changed();
}

void TButtonsShortCut::setBtnClear(int key) {
    m_btnClear = key;
    Q_EMIT changed();
}

void TButtonsShortCut::setBtnPopup(int key) {
    m_btnPopup = key;
    Q_EMIT changed();
}

void TButtonsShortCut::setBtnValidate(int key) {
    m_btnValidate = key;
    Q_EMIT changed();
}
