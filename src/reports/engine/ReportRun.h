#pragma once

#include "reports/engine/PageTarget.h"
#include "reports/engine/PrintContext.h"
#include "reports/engine/ReportUnits.h"
#include "reports/engine/TextMetrics.h"
#include "reports/engine/TQRReport.h"

#include <map>
#include <vector>

class TQRExpr;
class TQRShape;

// One run of a report onto a target: pages, bands in order over the rows,
// aggregates, placement and page breaks. Made by TQRReport::run().
class ReportRun {
public:
    ReportRun(TQRReport& report, PageTarget& target, RunControl* control);
    ~ReportRun();
    ReportRun(const ReportRun&) = delete;
    ReportRun& operator=(const ReportRun&) = delete;

    TQRReport::RunResult execute();
    void newPage();

private:
    struct Cancelled {};
    struct Placed {
        TQRPrintable* item = nullptr;
        TextMetrics::Font* font = nullptr;
        QString text;         // what the item prints
        bool oneLine = false; // `text` is its only line; otherwise `lines` holds them
        QStringList lines;
        double heightPx = 0.0; // the box's height, grown when the item stretches
        // The box in device pixels for the bounds last seen in this slot (left
        // from the sheet's edge, top from the band's): a band printed row after
        // row converts its items' bounds once.
        QRectF boundsSeen{qQNaN(), qQNaN(), qQNaN(), qQNaN()};
        QRectF boxPx;
        // The measured font of the font id last seen in this slot: a band printed
        // row after row finds its items' fonts without a look-up.
        quint64 fontIdSeen = 0;
        TextMetrics::Font* fontSeen = nullptr;
    };

    void prepare();
    void body();
    void detailRow();
    void runSubDetails(const TQRSubDetail* master, bool before);
    void subDetailLoop(TQRSubDetail& band);
    void checkInput();
    void reportProgress();
    void addAggregates(const TQRSubDetail* master);

    void startPage();
    void finishPage(bool last);
    void printBand(TQRBand* band);
    void printAt(TQRBand& band, double top, double limit);
    double layout(TQRBand& band);
    void drawText(Placed& p, double bandTopPx, double limitPx);
    void drawShape(const TQRShape& shape, double bandTopPx, double limitPx);
    QRectF itemBoxPx(const TQRPrintable& item, double bandTopPx, double heightPx) const;
    double px(double tenthsMm) const { return ReportUnits::toDevice(tenthsMm, m_metrics.dpi()); }
    bool isPageBand(const TQRBand& band) const;
    double footerHeight() const;
    double pageBottom() const;

    TQRReport& m_report;
    PageTarget& m_target;
    RunControl* m_control;
    TextMetrics m_metrics;
    PrintContext m_context;
    PageFormat m_format;

    double m_sheetWidth = 0.0; // tenths of a millimetre from here on
    double m_sheetLength = 0.0;
    double m_top = 0.0;
    double m_bottom = 0.0;
    double m_left = 0.0;
    double m_bandWidth = 0.0;

    TQRBand* m_title = nullptr;
    TQRBand* m_pageHeader = nullptr;
    TQRBand* m_pageFooter = nullptr;
    TQRBand* m_detail = nullptr;
    TQRBand* m_summary = nullptr;
    std::vector<TQRSubDetail*> m_subDetails;
    std::map<const TQRSubDetail*, std::vector<TQRExpr*>> m_aggregates;

    bool m_pageOpen = false;
    double m_y = 0.0;
    int m_bandsOnPage = 0;
    bool m_forcedOnFirstPage = false;
    // The items of the band laid out last: the first m_placedCount; kept, with
    // their texts' memory, from band to band.
    std::vector<Placed> m_placed;
    size_t m_placedCount = 0;
    TextRun m_run;           // kept between texts so that its parts are assigned, not built
    quint64 m_runFontId = 0; // the font id whose font m_run holds
};
