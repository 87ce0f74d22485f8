#pragma once

#include <array>
#include <memory>
#include <QColor>
#include <QFlags>
#include <QObject>
#include <QString>

// The value sets the date controls share: names, colours, shortcut keys and the
// options of a date edit. The names, colours and shortcuts are held by
// std::shared_ptr so that an edit and its pop-up calendar can share one object;
// each tells its users through changed() when a member changes.

// The short day names shown in a calendar's day-name row, Monday first. Each
// name is at most 2 characters.
class TDayName : public QObject {
    Q_OBJECT
public:
    static constexpr int maxLength = 2;

    // The locale's abbreviated day names, cut to 2 characters.
    TDayName();

    // dayOfWeek: 1 is Monday, 7 is Sunday.
    QString name(int dayOfWeek) const;
    void setName(int dayOfWeek, const QString& text);

    QString monday() const { return name(1); }
    QString tuesday() const { return name(2); }
    QString wednesday() const { return name(3); }
    QString thursday() const { return name(4); }
    QString friday() const { return name(5); }
    QString saturday() const { return name(6); }
    QString sunday() const { return name(7); }

    // All seven at once, Monday first (as the windows set "Mo" to "Su").
    void setNames(const std::array<QString, 7>& mondayFirst);

Q_SIGNALS:
    void changed();

private:
    std::array<QString, 7> m_names;
};

// The month names of a calendar's title, January first, each at most 15 characters.
class TMonthName : public QObject {
    Q_OBJECT
public:
    static constexpr int maxLength = 15;

    // The locale's full month names in their stand-alone form, cut to 15 characters.
    TMonthName();

    // month: 1 is January.
    QString name(int month) const;
    void setName(int month, const QString& text);
    void setNames(const std::array<QString, 12>& januaryFirst);

Q_SIGNALS:
    void changed();

private:
    std::array<QString, 12> m_names;
};

// The colours of a month calendar.
class TCalendarColors : public QObject {
    Q_OBJECT
public:
    enum class Role { ColorArrow, ColorDates, ColorWeekEnd, ColorTitle, ColorValid };

    TCalendarColors();

    QColor color(Role role) const;
    void setColor(Role role, const QColor& value);

    QColor colorArrow() const { return color(Role::ColorArrow); }
    QColor colorDates() const { return color(Role::ColorDates); }
    QColor colorWeekEnd() const { return color(Role::ColorWeekEnd); }
    QColor colorTitle() const { return color(Role::ColorTitle); }
    QColor colorValid() const { return color(Role::ColorValid); }

Q_SIGNALS:
    void changed();

private:
    std::array<QColor, 5> m_colors;
};

// The keys that work a date edit's buttons. A key of 0 (no key has it) means
// none. KeyAlt and KeyCtrl exclude each other; with neither set the key works
// without a modifier.
class TButtonsShortCut : public QObject {
    Q_OBJECT
public:
    TButtonsShortCut() = default;

    bool keyAlt() const { return m_keyAlt; }
    bool keyCtrl() const { return m_keyCtrl; }
    void setKeyAlt(bool on);
    void setKeyCtrl(bool on);

    // Qt::Key values.
    int btnClear() const { return m_btnClear; }
    int btnPopup() const { return m_btnPopup; }
    int btnValidate() const { return m_btnValidate; }
    void setBtnClear(int key);
    void setBtnPopup(int key);
    void setBtnValidate(int key);

Q_SIGNALS:
    void changed();

private:
    bool m_keyAlt = false;
    bool m_keyCtrl = false;
    int m_btnClear = 0;
    int m_btnPopup = 0;
    int m_btnValidate = 0;
};

// The options of a date edit, in their order.
enum class TDateOption : unsigned {
    doButtonTabStop = 1u << 0,
    doCanClear = 1u << 1,
    doCanPopup = 1u << 2,
    doCanValidate = 1u << 3,
    doEmptyAsToday = 1u << 4,
    doFocusOnError = 1u << 5,
    doIsMasked = 1u << 6,
    doIsModal = 1u << 7,
    doPopupToday = 1u << 8,
};
Q_DECLARE_FLAGS(TDateOptions, TDateOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TDateOptions)

// What a new date edit starts with.
inline constexpr TDateOptions defaultDateOptions() {
    return TDateOptions(TDateOption::doButtonTabStop) | TDateOption::doCanClear |
           TDateOption::doCanPopup | TDateOption::doIsMasked;
}

// How the small buttons of a date edit are drawn.
enum class TButtonStyle { bsAutoDetect, bsWin31, bsNew };
// The glyph of the pop-up button: a combo-box arrow or a small calendar.
enum class TButtonDateStyle { btsDropDown, btsCalendar };
// The border of a date edit: none or a single (sunken) frame.
enum class TBorderStyle { bsNone, bsSingle };
