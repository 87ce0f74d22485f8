#pragma once

#include "reports/engine/ReportExpression.h"
#include "reports/engine/TQRPrintable.h"

#include <optional>

class TQRSubDetail;

// Prints the value of an expression (SUM(<X>), AVERAGE(<X>), query.field or a
// bare field), numbers through the mask when one is set. An aggregate belongs to
// a master: the report (no master set) or a sub-detail band; it adds the
// argument's value each time the master advances to a row. An expression
// without a value (no row added, or a field that matches nothing) prints its
// own text.
class TQRExpr : public TQRPrintable {
public:
    explicit TQRExpr(QString name, QString expression = {});

    TQRExpr& setExpression(const QString& expression);
    const QString& expression() const { return m_expression; }
    TQRExpr& setMask(const QString& mask);
    const QString& mask() const { return m_mask; }
    TQRExpr& setMaster(TQRSubDetail* master);
    TQRSubDetail* master() const { return m_master; }
    TQRExpr& setResetAfterPrint(bool on);
    bool resetAfterPrint() const { return m_resetAfterPrint; }

    // nullopt when the expression is not one of the forms.
    const std::optional<ReportExpression>& parsed() const { return m_parsed; }
    bool isAggregate() const { return m_parsed && m_parsed->isAggregate(); }

    // Aggregates: adds the argument's current value (empty counts as 0 and as a row).
    void addRow(const QueryList& queries);
    void reset();
    int rowsAdded() const { return m_count; }
    // The value, or nullopt when there is none.
    std::optional<double> numericValue(const QueryList& queries) const;

    QString printText(const PrintContext& context) const override;
    void afterPrint() override;

private:
    QueryList::Field field(const QueryList& queries) const;
    QString valueText(const QueryList& queries) const;

    QString m_expression;
    std::optional<ReportExpression> m_parsed;
    QString m_mask;
    TQRSubDetail* m_master = nullptr;
    bool m_resetAfterPrint = false;
    double m_sum = 0.0;
    int m_count = 0;
    mutable QueryList::Field m_field; // as last resolved; cleared by reset()
};
