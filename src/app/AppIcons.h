#pragma once

#include <QIcon>

// The program's icons, drawn in packaging/icons and built in as resources.
namespace AppIcons {
QIcon program();
QIcon recordNew();
QIcon recordSave();
QIcon recordCancel();
QIcon recordDelete();
QIcon exit();
QIcon quickPick();
} // namespace AppIcons
