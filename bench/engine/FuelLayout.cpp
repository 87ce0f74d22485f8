#include "engine/FuelLayout.h"

#include "reports/engine/ReportFont.h"
#include "reports/engine/TQRChildBand.h"
#include "reports/engine/TQRDBText.h"
#include "reports/engine/TQRExpr.h"
#include "reports/engine/TQRLabel.h"
#include "reports/engine/TQRReport.h"
#include "reports/engine/TQRShape.h"
#include "reports/engine/TQRSubDetail.h"
#include "reports/engine/TQRSysData.h"

#include <algorithm>
#include <charconv>
#include <fcntl.h>
#include <unistd.h>

namespace FuelLayout {

// The resident memory, read at every page end: the file stays open and is read
// again from its start, so that the sampling costs the run little.
long currentRssKb() {
    static const int statm = open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
    static const long pageKb = sysconf(_SC_PAGESIZE) / 1024;
    char buffer[128];
    const ssize_t n = pread(statm, buffer, sizeof buffer - 1, 0);
    if (n <= 0)
        return 0;
    const char* p = std::find(buffer, buffer + n, ' '); // size, then resident
    long resident = 0;
    std::from_chars(p + 1, buffer + n, resident);
    return resident * pageKb;
}

void build(TQRReport& qr, ReportRows& autos, ReportRows& mpg) {
    qr.setDataSet(&autos);
    qr.addQuery(QStringLiteral("qryMPGAllAutos"), &autos);
    qr.addQuery(QStringLiteral("qryMPGAll"), &mpg);
    qr.page().orientation = Orientation::Landscape;
    qr.setPrintIfEmpty(true);
    qr.setFont(ReportFont::arial(8));
    using RF = ReportFont::Style;
    auto& header = qr.addBand(QStringLiteral("qrPageHeader"), BandType::PageHeader, 121);
    header.add<TQRLabel>(QStringLiteral("QRLabel19"), QStringLiteral("Odolog "))
        .setBounds(0, 8, 194, 28)
        .setFont(ReportFont::arial(18))
        .setSizing(Sizing::Centred);
    header.add<TQRLabel>(QStringLiteral("QRLabel1"), QStringLiteral("MPG/KPL Report"))
        .setBounds(0, 40, 149, 23)
        .setFont(ReportFont::arial(14))
        .setSizing(Sizing::Centred);
    header.add<TQRLabel>(QStringLiteral("QRLabel15"), QStringLiteral("Report Date:"))
        .setBounds(819, 16, 68, 15)
        .setFont(ReportFont::arial(8, RF::Bold));
    header.add<TQRSysData>(QStringLiteral("QRSysData1"), SysDataKind::DateTime)
        .setBounds(891, 16, 56, 15);
    header.add<TQRLabel>(QStringLiteral("QRLabel16"), QStringLiteral("Page:"))
        .setBounds(856, 32, 31, 15)
        .setFont(ReportFont::arial(8, RF::Bold));
    header.add<TQRSysData>(QStringLiteral("QRSysData2"), SysDataKind::PageNumber)
        .setBounds(891, 32, 39, 15);

    auto& detail = qr.addBand(QStringLiteral("qrDetail"), BandType::Detail, 136);
    detail.setForceNewPage(true);
    const char16_t* vehicle[] = {u"automake", u"automodel", u"autoyear", u"currentmilage"};
    for (int i = 0; i < 4; ++i) {
        detail.add<TQRLabel>(QStringLiteral("QRLabel%1").arg(i + 3), QStringLiteral("Field:"))
            .setBounds(60, 8 + 16 * i, 50, 15);
        detail
            .add<TQRDBText>(QStringLiteral("QRDBText%1").arg(i + 1), &autos,
                            QString::fromUtf16(vehicle[i]))
            .setBounds(120, 8 + 16 * i, 60, 17)
            .setFont(ReportFont::arial(8, RF::Bold));
    }
    detail.add<TQRShape>(QStringLiteral("QRShape1"), ShapeKind::HorizontalLine)
        .setBounds(254, 88, 301, 9);
    for (int i = 0; i < 8; ++i)
        detail.add<TQRLabel>(QStringLiteral("QRLabel%1").arg(i + 10), QStringLiteral("Heading"))
            .setBounds(8 + 110 * i, 113, 72, 15)
            .setFont(ReportFont::arial(8, RF::Bold | RF::Underline));

    auto& sub = qr.addSubDetail(QStringLiteral("QRSubDetail1"), 20);
    sub.setDataSet(&mpg);
    const struct {
        const char16_t* field;
        int left;
        int width;
        const char16_t* mask;
    } columns[] = {{u"MPGDate", 8, 97, u""},       {u"MilesTraveled", 120, 57, u""},
                   {u"GallonsUsed", 240, 57, u""}, {u"CostOfGas", 344, 57, u""},
                   {u"OctaneLevel", 424, 57, u""}, {u"MPG", 544, 57, u"#,###,##0.00"},
                   {u"CostPerMile", 664, 57, u""}, {u"CostPerGallon", 776, 57, u""}};
    int n = 5;
    for (const auto& c : columns)
        sub.add<TQRDBText>(QStringLiteral("QRDBText%1").arg(n++), &mpg, QString::fromUtf16(c.field))
            .setMask(QString::fromUtf16(c.mask))
            .setBounds(c.left, 3, c.width, 15)
            .setSizing(Sizing::Fixed);

    auto& footer = qr.addChildBand(QStringLiteral("ChildBand1"), 73);
    sub.setFooterBand(&footer);
    const struct {
        const char16_t* expression;
        const char16_t* mask;
        int left;
        int top;
    } sums[] = {{u"AVERAGE(qryMPGAll.MPG)", u"#,###,###.00", 545, 16},
                {u"AVERAGE(qryMPGAll.CostPerMile)", u"$#,###,##0.00", 665, 16},
                {u"AVERAGE(qryMPGAll.CostPerGallon)", u"$#,###,##0.00", 777, 16},
                {u"SUM(qryMPGAll.CostOfGas)", u"$#,###,##0.00", 345, 48}};
    n = 1;
    for (const auto& s : sums)
        footer.add<TQRExpr>(QStringLiteral("QRExpr%1").arg(n++), QString::fromUtf16(s.expression))
            .setMask(QString::fromUtf16(s.mask))
            .setMaster(&sub)
            .setResetAfterPrint(true)
            .setBounds(s.left, s.top, 70, 17)
            .setFont(ReportFont::arial(8, RF::Bold));
    auto& summary = qr.addBand(QStringLiteral("qrSummary"), BandType::Summary, 40);
    summary.add<TQRLabel>(QStringLiteral("QRLabel30"), QStringLiteral("Total Fuel Cost:"))
        .setBounds(250, 16, 86, 17);
    summary.add<TQRExpr>(QStringLiteral("QRExpr5"), QStringLiteral("SUM(qryMPGAll.CostOfGas)"))
        .setMask(QStringLiteral("$#,###,###,###.00"))
        .setMaster(&sub)
        .setBounds(345, 16, 80, 17);
}

} // namespace FuelLayout
