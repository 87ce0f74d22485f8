#pragma once

#include <memory>
#include <QString>

class ReportPages;
class TQRReport;
class TQRStandardPreview;

// Previews a report: opens a preview window, generates the pages into it while
// the window stays usable, and returns only once the window has been closed
// (which also stops a run still going). Does nothing while the report runs.
void previewReport(TQRReport& report);

// Shows pages already held (a report file) in a preview window zoomed to page
// width, with `caption` (the reports' own title is empty); returns once the
// window has been closed.
void previewPages(std::shared_ptr<ReportPages> pages, const QString& caption = {});

// The screen resolution preview pages are recorded at.
double previewDpi();
