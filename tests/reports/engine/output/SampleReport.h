#pragma once

#include "reports/engine/MemoryRows.h"
#include "reports/engine/ReportFont.h"
#include "reports/engine/TQRBand.h"
#include "reports/engine/TQRDBText.h"
#include "reports/engine/TQRLabel.h"
#include "reports/engine/TQRReport.h"
#include "reports/engine/TQRShape.h"
#include "reports/engine/TQRSysData.h"

// A small layout over rows in memory: a page header with a title, the page
// number and a right-aligned heading, and a detail band a quarter inch short
// of an inch high per row, so ten rows fill a Letter page.
struct SampleReport {
    static constexpr int rowsPerPage = 10;

    MemoryRows rows{{{QStringLiteral("Name"), ReportFieldType::Text},
                     {QStringLiteral("Cost"), ReportFieldType::Float}}};
    TQRReport report{QStringLiteral("qrSample")};

    explicit SampleReport(int pages)
        : SampleReport(pages, pages * rowsPerPage) {}

    SampleReport(int pages, int rowCount) {
        (void)pages;
        for (int i = 1; i <= rowCount; ++i)
            rows.append({QStringLiteral("Item %1").arg(i), i * 1.25});
        report.setDataSet(&rows);
        report.addQuery(QStringLiteral("qryItems"), &rows);
        report.setFont(ReportFont::arial(10));

        TQRBand& header =
            report.addBand(QStringLiteral("PageHeaderBand1"), BandType::PageHeader, 20);
        header.add<TQRLabel>(QStringLiteral("qrlblTitle"), QStringLiteral("Sample report"))
            .setBounds(0, 0, 200, 17);
        header.add<TQRLabel>(QStringLiteral("qrlblCost"), QStringLiteral("Cost"))
            .setAlignment(Qt::AlignRight)
            .setSizing(Sizing::Fixed)
            .setBounds(400, 0, 100, 17);
        header.add<TQRSysData>(QStringLiteral("QRSysData1"), SysDataKind::PageNumber)
            .setText(QStringLiteral("Page "))
            .setBounds(600, 0, 90, 17);

        TQRBand& detail = report.addBand(QStringLiteral("DetailBand1"), BandType::Detail, 96);
        detail.add<TQRDBText>(QStringLiteral("QRDBText1"), &rows, QStringLiteral("Name"))
            .setBounds(8, 4, 150, 17);
        detail.add<TQRDBText>(QStringLiteral("QRDBText2"), &rows, QStringLiteral("Cost"))
            .setAlignment(Qt::AlignRight)
            .setSizing(Sizing::Fixed)
            .setBounds(400, 4, 100, 17);
        detail.add<TQRShape>(QStringLiteral("QRShape1"), ShapeKind::HorizontalLine)
            .setBounds(0, 80, 700, 8);
    }
};
