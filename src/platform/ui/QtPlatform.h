#pragma once

#include <QString>

// Installs the Qt implementations of the platform seams: message boxes and
// dialogs, the printing system, the busy cursor and the browser.
namespace QtPlatform {
void install();
// "Odolog Reports|*.qrp|All|*.*" as Qt writes it: "Odolog Reports (*.qrp);;All (*.*)".
// A description that ends with its patterns in brackets ("Report file(*.QRP)|*.QRP")
// is taken as it stands.
QString qtFilter(const QString& filter);
} // namespace QtPlatform
