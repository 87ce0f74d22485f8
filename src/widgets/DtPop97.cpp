#include "widgets/DtPop97.h"

#include "widgets/DtCal97.h"
#include "widgets/DtEdit97.h"

#include <QEventLoop>
#include <QMouseEvent>
#include <QScreen>

TDtCalPop97::TDtCalPop97(TDateEdit97* edit)
    : QWidget(edit, Qt::Popup | Qt::FramelessWindowHint)
    , m_edit(edit)
    , m_calendar(new TCalendar97(this)) {
    setAccessibleName(QStringLiteral("Calendar pop-up"));
    m_calendar->setObjectName(QStringLiteral("Calendar97"));
    m_calendar->setShowCancelBox(true);
    m_calendar->move(0, 0);
    setFocusProxy(m_calendar);
    connect(m_calendar, &TCalendar97::dateClick, this, [this] { finish(false); });
    connect(m_calendar, &TCalendar97::keyEnter, this, [this] { finish(false); });
    connect(m_calendar, &TCalendar97::keyCancel, this, [this] { finish(true); });
    connect(m_calendar, &TCalendar97::killFocus, this, [this] {
        if (isVisible())
            finish(false);
    });
}

QPoint TDtCalPop97::placement(const QRect& clientOnScreen, const QSize& size, const QRect& screen) {
    int left = clientOnScreen.left() + 1;
    int top = clientOnScreen.top() + clientOnScreen.height() + 1;
    if (left + size.width() > screen.left() + screen.width())
        left = screen.left() + screen.width() - size.width() - 1;
    if (top + size.height() > screen.top() + screen.height())
        top = clientOnScreen.top() - size.height();
    return {left, top};
}

void TDtCalPop97::popup(bool modal) {
    if (isVisible())
        return;
    resize(m_calendar->size());
    const QRect client = m_edit->clientRect();
    const QRect onScreen(m_edit->mapToGlobal(client.topLeft()), client.size());
    const QScreen* screen = m_edit->screen();
    const QRect screenRect = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    move(placement(onScreen, size(), screenRect));
    m_cancelled = false;
    m_dismissed = false;
    m_open = true;
    show();
    m_calendar->setFocus(Qt::PopupFocusReason);
    if (modal && m_open) {
        QEventLoop loop;
        m_loop = &loop;
        loop.exec();
        m_loop = nullptr;
    }
}

// Hiding takes the focus from the calendar, which would accept again: the
// first way out is the one that counts.
void TDtCalPop97::finish(bool cancelled) {
    if (!m_open || m_closing)
        return;
    m_closing = true;
    m_cancelled = cancelled;
    hide();
    m_closing = false;
}

void TDtCalPop97::dismiss() {
    if (!m_open || m_closing)
        return;
    m_closing = true;
    m_dismissed = true;
    hide();
    m_closing = false;
}

// Every way the window goes away ends here, including a click outside it,
// which the window system answers by closing the pop-up: that accepts.
void TDtCalPop97::hideEvent(QHideEvent* e) {
    QWidget::hideEvent(e);
    if (!m_open)
        return;
    m_open = false;
    if (m_loop)
        m_loop->quit();
    if (!m_dismissed)
        Q_EMIT closed();
    Q_EMIT hidden();
}

// A press outside the window closes it. On the edit's own pop-up button that
// press only hides the window (the button does not open it again at once).
void TDtCalPop97::mousePressEvent(QMouseEvent* e) {
    if (!rect().contains(e->position().toPoint())) {
        const QWidget* button = m_edit->popupButton();
        const QRect onScreen(button->mapToGlobal(QPoint(0, 0)), button->size());
        if (button->isVisible() && onScreen.contains(e->globalPosition().toPoint())) {
            m_dismissed = true;
            setAttribute(Qt::WA_NoMouseReplay);
        }
    }
    QWidget::mousePressEvent(e);
}
