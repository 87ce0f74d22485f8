#pragma once

#include "reports/engine/TQRPrintable.h"

enum class SysDataKind { Time, Date, DateTime, PageNumber, ReportTitle, DetailCount, DetailNo };

// The run's own data: the time (short time format), the date (short date
// format), date and time (short date, a blank, the long time), the page number,
// the report title, the driving query's row count (1 without one) or the current
// detail number; with an optional text printed before the value.
class TQRSysData : public TQRPrintable {
public:
    explicit TQRSysData(QString name, SysDataKind data = SysDataKind::DateTime);
    TQRSysData& setData(SysDataKind data);
    SysDataKind data() const { return m_data; }
    TQRSysData& setText(const QString& text);
    const QString& text() const { return m_text; }
    QString printText(const PrintContext& context) const override;

private:
    SysDataKind m_data;
    QString m_text;
};
