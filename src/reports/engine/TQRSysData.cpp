#include "reports/engine/TQRSysData.h"

#include "platform/Clock.h"
#include "platform/DateText.h"

#include <cmath>

namespace {

bool sameNames(const LocaleSettings& a, const LocaleSettings& b) {
    return a.shortDateFormat == b.shortDateFormat && a.shortDayNames == b.shortDayNames &&
           a.longDayNames == b.longDayNames && a.shortMonthNames == b.shortMonthNames &&
           a.longMonthNames == b.longMonthNames;
}

} // namespace

TQRSysData::TQRSysData(QString name, SysDataKind data)
    : TQRPrintable(std::move(name))
    , m_data(data) {}

TQRSysData& TQRSysData::setData(SysDataKind data) {
    m_data = data;
    return *this;
}

TQRSysData& TQRSysData::setText(const QString& text) {
    m_text = text;
    return *this;
}

QString TQRSysData::printText(const PrintContext& context) const {
    QString value;
    switch (m_data) {
    case SysDataKind::Time:
        value = timeText(Clock::now(), Locale::current().shortTimeFormat, false);
        break;
    case SysDataKind::Date:
        value = DateText::dateToText(Clock::today());
        break;
    case SysDataKind::DateTime:
        value = timeText(Clock::now(), Locale::current().longTimeFormat, true);
        break;
    case SysDataKind::PageNumber:
        value = QString::number(context.pageNumber);
        break;
    case SysDataKind::ReportTitle:
        value = context.reportTitle;
        break;
    case SysDataKind::DetailCount:
        value = QString::number(context.detailCount);
        break;
    case SysDataKind::DetailNo:
        value = QString::number(context.detailNumber);
        break;
    }
    return m_text + value;
}

// The time (or date and time) text for `now`, made again only when what it shows
// changes: the day, the second (the millisecond for formats that show it,
// split the way the conversion splits the day number) or the locale's formats.
QString TQRSysData::timeText(double now, const QString& timeFormat, bool withDate) const {
    const LocaleSettings& loc = Locale::current();
    const double day = std::floor(now);
    const qint64 msecs = std::min<qint64>(std::llround((now - day) * 86400000.0), 86399999);
    const bool showsMsecs = timeFormat.contains(u'z', Qt::CaseInsensitive);
    const qint64 part = showsMsecs ? msecs : msecs / 1000;
    if (m_made.valid && m_made.withDate == withDate && m_made.day == day && m_made.part == part &&
        m_made.timeFormat == timeFormat && (!withDate || sameNames(m_made.locale, loc)))
        return m_made.text;
    m_made.valid = true;
    m_made.withDate = withDate;
    m_made.day = day;
    m_made.part = part;
    m_made.timeFormat = timeFormat;
    if (withDate)
        m_made.locale = loc;
    m_made.text =
        withDate ? DateText::dateTimeToText(now, loc) : DateText::formatTime(now, timeFormat);
    return m_made.text;
}
