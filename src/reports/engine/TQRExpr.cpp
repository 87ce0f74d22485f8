#include "reports/engine/TQRExpr.h"

#include "platform/NumberMask.h"
#include "platform/NumberText.h"
#include "reports/engine/FieldText.h"

#include <exception>

TQRExpr::TQRExpr(QString name, QString expression)
    : TQRPrintable(std::move(name)) {
    setExpression(expression);
}

TQRExpr& TQRExpr::setExpression(const QString& expression) {
    m_expression = expression;
    m_parsed = ReportExpression::parse(expression);
    m_field = {};
    return *this;
}

TQRExpr& TQRExpr::setMask(const QString& mask) {
    m_mask = mask;
    return *this;
}

TQRExpr& TQRExpr::setMaster(TQRSubDetail* master) {
    m_master = master;
    return *this;
}

TQRExpr& TQRExpr::setResetAfterPrint(bool on) {
    m_resetAfterPrint = on;
    return *this;
}

void TQRExpr::reset() {
    m_sum = 0.0;
    m_count = 0;
    m_field = {};
}

// As data texts: a field found once in a run is used by its index (reset()
// starts every run); one not found is looked for again.
QueryList::Field TQRExpr::field(const QueryList& queries) const {
    if (m_field.isValid())
        return m_field;
    m_field = queries.resolve(m_parsed->query, m_parsed->field);
    return m_field;
}

void TQRExpr::addRow(const QueryList& queries) {
    if (!isAggregate())
        return;
    const QueryList::Field f = field(queries);
    if (!f.isValid())
        return;                                          // an unknown field never gets a value
    m_sum += f.rows->numberValue(f.index).value_or(0.0); // empty counts as 0
    ++m_count;
}

std::optional<double> TQRExpr::numericValue(const QueryList& queries) const {
    if (!m_parsed)
        return std::nullopt;
    switch (m_parsed->function) {
    case ReportExpression::Function::Sum:
        return m_count > 0 ? std::optional<double>(m_sum) : std::nullopt;
    case ReportExpression::Function::Average:
        return m_count > 0 ? std::optional<double>(m_sum / m_count) : std::nullopt;
    case ReportExpression::Function::None:
        break;
    }
    const QueryList::Field f = field(queries);
    if (!f.isValid())
        return std::nullopt;
    return f.rows->numberValue(f.index).value_or(0.0);
}

QString TQRExpr::valueText(const QueryList& queries) const {
    if (m_parsed && !m_parsed->isAggregate()) {
        // a field that is not a number prints as its display text
        const QueryList::Field f = field(queries);
        if (!f.isValid())
            return m_expression;
        const ReportFieldType type = f.rows->fieldType(f.index);
        if (!FieldText::isNumeric(type))
            return FieldText::masked(type, f.rows->value(f.index), m_mask);
    }
    const std::optional<double> v = numericValue(queries);
    if (!v)
        return m_expression;
    return m_mask.isEmpty() ? NumberText::general(*v) : NumberMask::format(*v, m_mask);
}

QString TQRExpr::printText(const PrintContext& context) const {
    static const QueryList none;
    try {
        return valueText(context.queries ? *context.queries : none);
    } catch (const std::exception&) {
        return m_expression;
    }
}

void TQRExpr::afterPrint() {
    if (m_resetAfterPrint)
        reset();
}
