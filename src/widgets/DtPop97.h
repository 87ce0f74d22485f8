#pragma once

#include <QWidget>

class QEventLoop;
class TCalendar97;
class TDateEdit97;

// The borderless pop-up of a date edit: one month calendar with its cancel box.
// A day click, Enter, or a click outside the window accept the calendar's date;
// Esc or the cancel box cancel. Either way closed() tells the edit, which takes
// the date unless cancelled(). hidden() follows every way the window goes, also
// dismiss() and the click on the edit's pop-up button (dismissed() then).
class TDtCalPop97 : public QWidget {
    Q_OBJECT
public:
    explicit TDtCalPop97(TDateEdit97* edit);

    TCalendar97* calendar() const { return m_calendar; }
    bool cancelled() const { return m_cancelled; }
    bool dismissed() const { return m_dismissed; }

    // Sizes the window to its calendar, places it by the edit and shows it;
    // with `modal` the call returns only when the window has closed.
    void popup(bool modal);
    // Hides the window without handing anything back.
    void dismiss();

    // Under the edit's client area (1 pixel in and below), moved left at the
    // right edge of the screen and above the edit at its bottom.
    static QPoint placement(const QRect& clientOnScreen, const QSize& size, const QRect& screen);

Q_SIGNALS:
    void closed();
    void hidden();

protected:
    void hideEvent(QHideEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    void finish(bool cancelled);

    TDateEdit97* m_edit;
    TCalendar97* m_calendar;
    QEventLoop* m_loop = nullptr;
    bool m_cancelled = false;
    bool m_open = false;
    bool m_closing = false;
    bool m_dismissed = false;
};
