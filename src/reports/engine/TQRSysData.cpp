#include "reports/engine/TQRSysData.h"

#include "platform/Clock.h"
#include "platform/DateText.h"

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
        value = DateText::formatTime(Clock::now(), Locale::current().shortTimeFormat);
        break;
    case SysDataKind::Date:
        value = DateText::dateToText(Clock::today());
        break;
    case SysDataKind::DateTime:
        value = DateText::dateTimeToText(Clock::now());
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
