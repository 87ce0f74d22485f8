#pragma once

#include <QFont>
#include <QString>

// Fonts as the layouts give them: a face, a size in points, bold and underline.
namespace ReportFont {

enum Style { Regular = 0, Bold = 1, Underline = 2, Italic = 4 };

QFont make(const QString& family, double points, int style = Regular);
// The layouts' face. Arial resolves to a metric-compatible face where it is
// missing (Liberation Sans), see ensureArial().
QFont arial(double points, int style = Regular);

// Makes sure "Arial" resolves to a face with Arial's metrics; fontconfig usually
// maps it already, otherwise a substitution to Liberation Sans is set. Needs a
// QGuiApplication.
void ensureArial();

} // namespace ReportFont
