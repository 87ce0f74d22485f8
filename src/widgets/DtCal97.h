#pragma once

#include "widgets/DtMisc97.h"

#include <array>
#include <memory>
#include <QWidget>

// The month calendar: one month drawn by itself, with buttons for the previous
// and next month and year in its title row, keyboard navigation, and signals for
// a clicked, accepted or cancelled date. It sizes itself from its font.
//
// The date is a day number with the time of day as its fraction; every move
// keeps the time of day. Dates outside the years 1 to 9999 are refused.
class TCalendar97 : public QWidget {
    Q_OBJECT
public:
    enum class NavButton { YearBack, MonthBack, MonthForward, YearForward };
    static constexpr int cellCount = 42;

    explicit TCalendar97(QWidget* parent = nullptr);
    ~TCalendar97() override;

    double date() const { return m_date; }
    // Does nothing when the value is the current one; raises no dateChange.
    void setDate(double value);

    const std::shared_ptr<TCalendarColors>& colors() const { return m_colors; }
    const std::shared_ptr<TDayName>& dayNames() const { return m_dayNames; }
    const std::shared_ptr<TMonthName>& monthNames() const { return m_monthNames; }
    // The objects are shared, not copied: a later change to one shows here.
    void setColors(std::shared_ptr<TCalendarColors> colors);
    void setDayNames(std::shared_ptr<TDayName> names);
    void setMonthNames(std::shared_ptr<TMonthName> names);

    // 1 is Monday, 7 is Sunday.
    int startOfWeek() const { return m_startOfWeek; }
    void setStartOfWeek(int day);

    // Whether Tab reaches the calendar (off by default).
    bool tabStop() const { return m_tabStop; }
    void setTabStop(bool on);

    bool showCancelBox() const { return m_showCancelBox; }
    void setShowCancelBox(bool on);

    // The shown month and its cells (1 to 42, row by row): a day number, or 0
    // for a blank cell.
    int shownYear() const { return m_year; }
    int shownMonth() const { return m_month; }
    int shownDay() const { return m_day; }
    int cellDay(int cell) const;
    int selectedCell() const { return m_selected; }
    // The cell holding a day of the shown month, or 0.
    int cellOfDay(int day) const;
    int hoverCell() const { return m_hover; }
    // The weekday of a column (0 to 6): 1 is Monday, 7 is Sunday.
    int weekdayOfColumn(int column) const;

    QRect cellRect(int cell) const;
    QRect buttonRect(NavButton button) const;
    QRect cancelBoxRect() const;
    QRect titleRect() const;
    QString title() const;

    // What the navigation buttons do; also reached through assistive technology.
    void navigate(NavButton button);
    // Selects a day of the shown month as a click on it does, raising
    // dateChange (when it moves) and dateClick. For assistive technology.
    void clickDay(int day);
    // What Esc does.
    void cancel();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

Q_SIGNALS:
    void dateChange();
    void dateClick();
    void keyEnter();
    void keyCancel();
    void killFocus();
    void beforeNewMonth();
    void afterNewMonth();
    void mouseUp();

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    struct Metrics {
        int u = 0; // a third of a column
        int r = 0; // a row
        int b = 0; // a button's side
        int m = 0; // the margin
    };
    void updateMetrics();
    void takeDate(double value);
    void buildCells();
    void moveBy(double days);
    void moveToCell(int cell);
    int cellAt(const QPoint& pos) const;
    bool inCancelCorner(const QPoint& pos) const;
    void setHover(int cell);
    void updateCell(int cell);
    void notifySelection();
    void drawButton(QPainter& p, NavButton button) const;
    void drawCell(QPainter& p, int cell) const;
    void drawCancelBox(QPainter& p) const;
    template <typename T> void watch(T* valueSet) {
        connect(valueSet, &T::changed, this, qOverload<>(&QWidget::update));
    }

    double m_date = 0;
    int m_year = 1899;
    int m_month = 12;
    int m_day = 30;
    int m_previousYear = 0;
    int m_previousMonth = 0;
    std::array<int, cellCount> m_cells{};
    int m_selected = 0;
    int m_hover = 0;
    bool m_mouseOnDay = false;
    bool m_showCancelBox = false;
    bool m_tabStop = false;
    int m_startOfWeek = 1;
    Metrics m_metrics;
    std::shared_ptr<TCalendarColors> m_colors;
    std::shared_ptr<TDayName> m_dayNames;
    std::shared_ptr<TMonthName> m_monthNames;
};
