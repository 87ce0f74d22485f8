#pragma once

#include <QString>
#include <QUrl>

// The program's web pages: the Help menu opens them, and the backup manager
// names the page of frequently asked questions. Until the program has a web
// site they are pages of the manual: the one installed beside the program
// (<prefix>/share/odolog/manual), else the one in the source tree for a run
// from the build tree.
namespace WebPages {
QString manualDirectory();
QUrl homePage();
QUrl faqPage();
QUrl feedbackPage();
} // namespace WebPages
