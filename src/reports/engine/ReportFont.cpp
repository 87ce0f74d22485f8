#include "reports/engine/ReportFont.h"

#include <QFontDatabase>
#include <QFontInfo>

namespace ReportFont {

QFont make(const QString& family, double points, int style) {
    QFont f(family);
    f.setPointSizeF(points);
    f.setBold(style & Bold);
    f.setUnderline(style & Underline);
    f.setItalic(style & Italic);
    return f;
}

QFont arial(double points, int style) {
    return make(QStringLiteral("Arial"), points, style);
}

void ensureArial() {
    static bool done = false;
    if (done)
        return;
    done = true;
    const QString arialFace = QStringLiteral("Arial");
    const QString liberation = QStringLiteral("Liberation Sans");
    const QString resolved = QFontInfo(QFont(arialFace)).family();
    if (resolved.compare(arialFace, Qt::CaseInsensitive) == 0 ||
        resolved.compare(liberation, Qt::CaseInsensitive) == 0)
        return;
    if (QFontDatabase::hasFamily(liberation))
        QFont::insertSubstitution(arialFace, liberation);
}

} // namespace ReportFont
