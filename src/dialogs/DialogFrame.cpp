#include "dialogs/DialogFrame.h"

#include <QGuiApplication>
#include <QScreen>
#include <QToolButton>
#include <QWidget>

// Q_INIT_RESOURCE declares its function, so it is used outside any namespace;
// the resources live in a static library and are registered before first use.
static void initResources_dialogs() {
    Q_INIT_RESOURCE(dialogs);
}

namespace DialogFrame {

void centreOnScreen(QWidget* window, QSize outer) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    window->move(area.center() - QPoint(outer.width() / 2, outer.height() / 2));
}

QIcon glyph(const QString& fileName) {
    static const bool loaded = (initResources_dialogs(), true);
    Q_UNUSED(loaded);
    return QIcon(QStringLiteral(":/dialogs/") + fileName);
}

QToolButton* flatButton(QWidget* parent, const QString& objectName, const QIcon& glyph,
                        const QString& caption, const QString& hint) {
    auto* button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setIcon(glyph);
    if (caption.isEmpty()) {
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        button->setIconSize(QSize(24, 24));
        button->setAccessibleName(hint);
    } else {
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setIconSize(QSize(16, 16));
        button->setText(caption);
        button->setAccessibleName(caption);
    }
    if (!hint.isEmpty())
        button->setToolTip(hint);
    return button;
}

} // namespace DialogFrame
