#include "app/AppIcons.h"

#include <QtGlobal>

// Q_INIT_RESOURCE declares its function, so it is used outside any namespace;
// the resources live in a static library and are registered before first use.
static void initResources_icons() {
    Q_INIT_RESOURCE(icons);
}

namespace {

void loadResources() {
    static const bool loaded = (initResources_icons(), true);
    Q_UNUSED(loaded);
}

QIcon fromResource(const char* name) {
    loadResources();
    return QIcon(QStringLiteral(":/icons/") + QLatin1StringView(name));
}

} // namespace

namespace AppIcons {

QIcon program() {
    loadResources();
    QIcon icon;
    for (int size : {16, 32, 48, 64})
        icon.addFile(QStringLiteral(":/icons/odolog-%1.png").arg(size), QSize(size, size));
    return icon;
}

QIcon recordNew() {
    return fromResource("new.png");
}

QIcon recordSave() {
    return fromResource("save.png");
}

QIcon recordCancel() {
    return fromResource("cancel.png");
}

QIcon recordDelete() {
    return fromResource("delete.png");
}

QIcon exit() {
    return fromResource("exit.png");
}

QIcon quickPick() {
    return fromResource("quickpick.png");
}

} // namespace AppIcons
