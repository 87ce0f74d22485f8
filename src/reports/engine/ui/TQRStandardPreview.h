#pragma once

#include "reports/engine/qrp/QrpPageResult.h"

#include <memory>
#include <QMainWindow>

class QAction;
class QActionGroup;
class QLabel;
class QProgressBar;
class QScrollArea;
class ReportPages;
class TQRReport;

namespace PreviewDetail {
class PageView;
}

// The preview window: one page at a time at a chosen zoom, a toolbar for zoom,
// paging, printing, saving and loading, and a status bar with the page number
// and the progress of a run. It shows a live report's pages as they are
// generated, or the pages of a report file.
class TQRStandardPreview : public QMainWindow {
    Q_OBJECT
public:
    enum class ZoomMode { Fit, Hundred, Width };

    explicit TQRStandardPreview(QWidget* parent = nullptr);
    ~TQRStandardPreview() override;

    // The pages to show. `report` is the live report they come from (re-run for
    // printing and text export), or nullptr for a report file.
    void setPages(std::shared_ptr<ReportPages> pages, TQRReport* report);
    const ReportPages* pages() const { return m_pages.get(); }
    bool isLive() const { return m_report != nullptr; }

    // A live report's stream has more pages: refreshes the status, and shows
    // page 1 zoomed to page width once it exists.
    void pagesAdded();
    // The run's progress; the gauge shows only between 0 and 100 % exclusive.
    void setProgress(int percent);

    int pageNumber() const { return m_pageNumber; }
    int pageCount() const;
    int zoom() const { return m_zoom; }
    ZoomMode zoomMode() const { return m_mode; }
    QString statusText() const;
    bool gaugeVisible() const;

    // A number outside 1 to the page count is ignored.
    bool showPage(int number);
    // A zoom outside 2 to 2000 % is ignored.
    bool setZoom(int percent);
    void setZoomMode(ZoomMode mode);

    void firstPage();
    void prevPage();
    void nextPage();
    void lastPage();
    void printSetup();
    void print();
    void save();
    void load();

    // The shown page as the view draws it, at the current zoom.
    QImage renderShownPage() const;
    QAction* action(const QString& name) const;

Q_SIGNALS:
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* addButton(const QString& name, const QString& hint, const QIcon& icon);
    void addKey(const QKeySequence& key, void (TQRStandardPreview::*slot)());
    void applyZoomMode();
    void refreshStatus();
    void fetchShown();
    QSizeF pageSize() const;
    QSize viewSize() const;
    void resizePage();

    std::shared_ptr<ReportPages> m_pages;
    TQRReport* m_report = nullptr;
    int m_pageNumber = 0;
    int m_zoom = 100;
    ZoomMode m_mode = ZoomMode::Width;
    QrpPageResult m_shown;

    QActionGroup* m_zoomGroup;
    QScrollArea* m_area;
    PreviewDetail::PageView* m_view;
    QProgressBar* m_gauge;
    QLabel* m_status;
};
