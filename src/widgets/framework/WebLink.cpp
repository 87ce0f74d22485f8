#include "widgets/framework/WebLink.h"

#include "platform/Browser.h"

#include <QKeyEvent>
#include <QMouseEvent>

WebLink::WebLink(const QString& caption, const QUrl& address, QWidget* parent)
    : QLabel(caption, parent)
    , m_address(address) {
    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, Qt::blue);
    setPalette(pal);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(caption);
    setToolTip(address.toString());
}

void WebLink::open() {
    if (Browser* browser = Browser::instance())
        browser->open(m_address);
    Q_EMIT opened(m_address);
}

void WebLink::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        open();
    QLabel::mouseReleaseEvent(event);
}

void WebLink::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
        event->key() == Qt::Key_Space) {
        open();
        return;
    }
    QLabel::keyPressEvent(event);
}
