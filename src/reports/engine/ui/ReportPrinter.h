#pragma once

#include <functional>
#include <memory>
#include <QString>

class QPrinter;
class ReportPages;
class TQRReport;

// Printing, the print dialog and the text export of reports. Each job takes a
// fresh printer from the factory: the system's default printer at its high
// resolution, or what a test installs (a printer writing a PDF file).
namespace ReportPrinter {

using Factory = std::function<std::unique_ptr<QPrinter>()>;
// Installs a factory (an empty one restores the default); returns the previous one.
Factory setFactory(Factory factory);
std::unique_ptr<QPrinter> makePrinter();

enum class Outcome { Done, Cancelled, Ignored };

// Runs the report again onto the printer with its stored print settings, the
// progress window showing (when the report asks for it). Ignored without a
// printer or while the report runs.
Outcome printReport(TQRReport& report);

// Prints stored pages, each stretched over the printer's whole page, one sheet
// a page, the job named `title`, on the paper recognised from page 1 (the
// printer's own when none is), lying as page 1 does. Ignored without a printer.
Outcome printPages(const ReportPages& pages, const QString& title);

// The print dialog of a live report: printer, copies, orientation and range
// (within 1 to `generatedPages`, or 0 to 9999 when none exist yet). OK stores
// the choice in the report, Cancel nothing. False without a printer.
bool printDialog(TQRReport& report, int generatedPages);

// Runs the report again into a text file, with the progress window.
Outcome exportText(TQRReport& report, const QString& path);

} // namespace ReportPrinter
