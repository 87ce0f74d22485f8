#include "platform/WebPages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

QUrl manualPage(const QString& page) {
    return QUrl::fromLocalFile(WebPages::manualDirectory() + u'/' + page);
}

} // namespace

namespace WebPages {

QString manualDirectory() {
    const QString installed = QDir::cleanPath(QCoreApplication::applicationDirPath() +
                                              QStringLiteral("/../share/odolog/manual"));
    if (QFileInfo::exists(installed + QStringLiteral("/index.html")))
        return installed;
    return QStringLiteral(ODOLOG_SOURCE_DOCS);
}

QUrl homePage() {
    return manualPage(QStringLiteral("index.html"));
}

QUrl faqPage() {
    return manualPage(QStringLiteral("faq.html"));
}

QUrl feedbackPage() {
    return manualPage(QStringLiteral("feedback.html"));
}

} // namespace WebPages
