#pragma once

#include <optional>
#include <QString>

// The expression forms of the layouts: SUM(<X>), AVERAGE(<X>) and <X>, where <X>
// is query.field or a bare field name. Function names match without regard to
// case; blanks around the parts are allowed.
struct ReportExpression {
    enum class Function { None, Sum, Average };

    Function function = Function::None;
    QString query; // empty for a bare field name
    QString field;

    bool isAggregate() const { return function != Function::None; }
    // nullopt when the text is not one of the forms.
    static std::optional<ReportExpression> parse(const QString& text);
};
