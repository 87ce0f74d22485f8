#pragma once

#include "platform/Locale.h"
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
    QString timeText(double now, const QString& timeFormat, bool withDate) const;

    SysDataKind m_data;
    QString m_text;
    // The last time text and what it was made from: a page header prints the
    // same second again and again.
    struct Made {
        bool valid = false;
        bool withDate = false;
        double day = 0.0;
        qint64 part = 0; // seconds of the day, or milliseconds when the format shows them
        QString timeFormat;
        LocaleSettings locale;
        QString text;
    };
    mutable Made m_made;
};
