#include "widgets/framework/DockableToolBar.h"

#include <QContextMenuEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QToolBar>

namespace {

// The drag handle of a docked toolbar and the caption bar of a floating one.
// Presses and moves are left to the dock widget, which drags; double-clicks
// are taken here so that they always toggle between docked and floating.
class DragArea : public QWidget {
public:
    explicit DragArea(DockableToolBar* owner)
        : QWidget(owner)
        , m_owner(owner) {}

    QSize sizeHint() const override {
        if (!m_owner->isFloating())
            return {10, 10};
        const QFontMetrics fm(captionFont());
        return {fm.horizontalAdvance(m_owner->windowTitle()) + 12, fm.height() + 4};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        if (m_owner->isFloating()) {
            p.fillRect(rect(), QColor(0, 0, 128));
            p.setPen(Qt::white);
            p.setFont(captionFont());
            p.drawText(rect().adjusted(4, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter,
                       m_owner->windowTitle());
            return;
        }
        // two raised ridges, as a toolbar grip
        QStyleOption option;
        option.initFrom(this);
        option.state |= QStyle::State_Horizontal;
        option.rect = rect().adjusted(1, 2, -1, -2);
        style()->drawPrimitive(QStyle::PE_IndicatorToolBarHandle, &option, &p, this);
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton) {
            event->ignore();
            return;
        }
        event->accept();
        m_owner->toggleFloating();
    }

private:
    QFont captionFont() const {
        QFont f = font();
        f.setBold(true);
        return f;
    }
    DockableToolBar* m_owner;
};

} // namespace

DockableToolBar::DockableToolBar(const QString& floatingCaption, QMainWindow* window,
                                 Qt::DockWidgetArea homeArea)
    : QDockWidget(floatingCaption, window)
    , m_window(window)
    , m_homeArea(homeArea)
    , m_toolBar(new QToolBar(this)) {
    // movable and floatable, never closable: the owner hides and shows it
    setFeatures(DockWidgetMovable | DockWidgetFloatable | DockWidgetVerticalTitleBar);
    setAllowedAreas(homeArea);
    setTitleBarWidget(new DragArea(this));
    m_toolBar->setMovable(false);
    m_toolBar->setFloatable(false);
    m_toolBar->setContextMenuPolicy(Qt::NoContextMenu);
    m_toolBar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setWidget(m_toolBar);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // buttons come and go after construction: the height follows them
    m_toolBar->installEventFilter(this);
    fitHeight();
    connect(this, &QDockWidget::topLevelChanged, this, &DockableToolBar::adoptFloatingState);
    window->addDockWidget(homeArea, this);
}

bool DockableToolBar::isHome() const {
    return !isFloating() &&
           m_window->dockWidgetArea(const_cast<DockableToolBar*>(this)) == m_homeArea;
}

void DockableToolBar::returnHome() {
    if (isFloating())
        setFloating(false);
    if (m_window->dockWidgetArea(this) != m_homeArea)
        m_window->addDockWidget(m_homeArea, this);
}

void DockableToolBar::toggleFloating() {
    if (isFloating())
        returnHome();
    else
        setFloating(true);
}

QWidget* DockableToolBar::dragArea() const {
    return titleBarWidget();
}

void DockableToolBar::setHint(const QString& hint) {
    setToolTip(hint);
    titleBarWidget()->setToolTip(hint);
    m_toolBar->setToolTip(hint);
    setAccessibleDescription(hint);
}

bool DockableToolBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_toolBar &&
        (event->type() == QEvent::LayoutRequest || event->type() == QEvent::ChildAdded))
        fitHeight();
    return QDockWidget::eventFilter(watched, event);
}

void DockableToolBar::showEvent(QShowEvent* event) {
    fitHeight();
    QDockWidget::showEvent(event);
}

void DockableToolBar::contextMenuEvent(QContextMenuEvent* event) {
    if (!m_menu) {
        event->ignore();
        return;
    }
    event->accept();
    m_menu->popup(event->globalPos());
}

void DockableToolBar::adoptFloatingState(bool floating) {
    // docked: the handle stands at the left; floating: the caption runs across the top
    DockWidgetFeatures f = features();
    f.setFlag(DockWidgetVerticalTitleBar, !floating);
    setFeatures(f);
    titleBarWidget()->updateGeometry();
    titleBarWidget()->update();
    fitHeight();
    if (floating)
        adjustSize();
}

// Docked, it is as high as its buttons and never stretched by the main
// window's layout; floating, its caption bar comes on top.
void DockableToolBar::fitHeight() {
    const int buttons = m_toolBar->sizeHint().height() + 2;
    setMaximumHeight(isFloating() ? buttons + titleBarWidget()->sizeHint().height() : buttons);
}
