#include "reports/engine/ReportExpression.h"

#include <QRegularExpression>

namespace {
bool isName(const QString& s) {
    static const QRegularExpression name(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return name.match(s).hasMatch();
}

std::optional<ReportExpression> fieldReference(const QString& text) {
    const QString t = text.trimmed();
    const qsizetype dot = t.indexOf(u'.');
    ReportExpression e;
    if (dot < 0) {
        e.field = t;
    } else {
        e.query = t.left(dot).trimmed();
        e.field = t.mid(dot + 1).trimmed();
        if (!isName(e.query))
            return std::nullopt;
    }
    if (!isName(e.field))
        return std::nullopt;
    return e;
}
} // namespace

std::optional<ReportExpression> ReportExpression::parse(const QString& text) {
    static const QRegularExpression call(QStringLiteral("^\\s*([A-Za-z]+)\\s*\\((.*)\\)\\s*$"));
    const auto m = call.match(text);
    if (!m.hasMatch())
        return fieldReference(text);
    const QString function = m.captured(1).toUpper();
    Function f;
    if (function == u"SUM")
        f = Function::Sum;
    else if (function == u"AVERAGE")
        f = Function::Average;
    else
        return std::nullopt;
    auto e = fieldReference(m.captured(2));
    if (!e)
        return std::nullopt;
    e->function = f;
    return e;
}
