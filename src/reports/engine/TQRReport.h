#pragma once

#include "reports/engine/QueryList.h"
#include "reports/engine/ReportSettings.h"
#include "reports/engine/TQRBand.h"

#include <memory>
#include <QFont>
#include <vector>

class PageTarget;
class ReportRows;
class ReportRun;
class RunControl;
class TQRChildBand;
class TQRSubDetail;

// A report layout: its driving data set, page set-up, options and bands, and the
// queries of its window by name. run() lays the bands out over the rows onto a
// target.
class TQRReport {
public:
    enum class RunResult { Completed, Cancelled, Ignored };

    explicit TQRReport(QString name = {});
    ~TQRReport();
    TQRReport(const TQRReport&) = delete;
    TQRReport& operator=(const TQRReport&) = delete;

    const QString& name() const { return m_name; }

    // The driving query: the detail band prints once per row.
    void setDataSet(ReportRows* rows) { m_dataSet = rows; }
    ReportRows* dataSet() const { return m_dataSet; }
    // The window's queries, for expressions naming query.field.
    void addQuery(const QString& name, ReportRows* rows) { m_queries.add(name, rows); }
    const QueryList& queries() const { return m_queries; }

    PageSetup& page() { return m_settings.page; }
    const PageSetup& page() const { return m_settings.page; }
    PrinterSettings& printerSettings() { return m_settings.printer; }
    const ReportSettings& settings() const { return m_settings; }
    void setReportTitle(const QString& title) { m_settings.title = title; }
    const QString& reportTitle() const { return m_settings.title; }
    void setShowProgress(bool on) { m_settings.showProgress = on; }
    bool showProgress() const { return m_settings.showProgress; }

    // Options: the page header also on page 1, the page footer also on the last
    // page; compression is kept but pages are never compressed.
    void setFirstPageHeader(bool on) { m_firstPageHeader = on; }
    bool firstPageHeader() const { return m_firstPageHeader; }
    void setLastPageFooter(bool on) { m_lastPageFooter = on; }
    bool lastPageFooter() const { return m_lastPageFooter; }
    void setCompression(bool on) { m_compression = on; }
    bool compression() const { return m_compression; }
    void setPrintIfEmpty(bool on) { m_printIfEmpty = on; }
    bool printIfEmpty() const { return m_printIfEmpty; }

    // The font items take when they are added.
    void setFont(const QFont& font) { m_font = font; }
    const QFont& font() const { return m_font; }

    TQRBand& addBand(QString name, BandType type, double height);
    TQRSubDetail& addSubDetail(QString name, double height);
    TQRChildBand& addChildBand(QString name, double height);
    const std::vector<std::unique_ptr<TQRBand>>& bands() const { return m_bands; }
    TQRBand* band(const QString& name) const;
    // The first band of a kind, or nullptr.
    TQRBand* bandOfType(BandType type) const;
    // An item of any band by name.
    TQRPrintable* item(const QString& name) const;
    template <class T> T* item(const QString& name) const { return dynamic_cast<T*>(item(name)); }

    // Lays the report out onto the target. Ignored (returns Ignored) while this
    // report is running; throws EngineError "QRPrinter not ready" when another run
    // uses the target. Errors of the data sets abort the run and propagate.
    RunResult run(PageTarget& target, RunControl* control = nullptr);
    bool isBusy() const { return m_run != nullptr; }
    // Finishes the page and starts the next; only during a run, otherwise it
    // throws EngineError "Illegal call to NewPage".
    void newPage();
    // During a run: the current page and detail number; afterwards, the last.
    int pageNumber() const { return m_pageNumber; }
    int detailNumber() const { return m_detailNumber; }
    int pageCount() const { return m_pageNumber; }

private:
    friend class ReportRun;
    template <class T> T& adopt(std::unique_ptr<T> band);

    QString m_name;
    ReportRows* m_dataSet = nullptr;
    QueryList m_queries;
    ReportSettings m_settings;
    bool m_firstPageHeader = true;
    bool m_lastPageFooter = true;
    bool m_compression = false;
    bool m_printIfEmpty = false;
    QFont m_font;
    std::vector<std::unique_ptr<TQRBand>> m_bands;
    ReportRun* m_run = nullptr;
    int m_pageNumber = 0;
    int m_detailNumber = 0;
};
