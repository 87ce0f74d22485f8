#pragma once

#include "reports/engine/QueryList.h"
#include "reports/engine/ReportFont.h"
#include "reports/engine/ReportSettings.h"
#include "reports/engine/TQRBand.h"
#include "reports/engine/TQRPrintable.h"
#include "storage/FieldType.h"

#include <span>
#include <string_view>

class Query;
class TQRReport;

// A report window's layout written as tables of rows, one table per band, in
// the order and with the columns of the layout it prints: item, kind, content,
// left, top, width x height, font, sizing, and the few columns some kinds need
// (a mask, the master of an aggregate, reset after print, alignment). build()
// turns the tables into the report's bands and items; the window then looks
// its items up by name (report.item<TQRLabel>(u"qrlblTime")) for the handlers
// that change them while the report runs.
//
// Positions and sizes are layout units (1/96 inch) from the band's top-left
// corner. Texts are UTF-16 literals (u"...") so that the tables are constant
// data.
namespace LayoutTable {

enum class ItemKind {
    Label,      // content: the caption (empty for one a handler fills in)
    DataText,   // content: "query.field"
    Expression, // content: the expression, e.g. "SUM(qryRepairAll.RepairCosts)"
    SystemData, // content: "Time", "Date", "Date/Time", "Page#", "Report title",
                // "Detail count" or "Detail no"
    Shape,      // content: "rectangle", "circle", "vertical line", "horizontal line",
                // "top and bottom lines" or "right and left lines"
    MemoText,   // content: "query.field" of a memo
};

// Font styles as the layouts' font column writes them: 8, 8 B, 8 BU.
inline constexpr int Regular = ReportFont::Regular;
inline constexpr int Bold = ReportFont::Bold;
inline constexpr int BoldUnderline = ReportFont::Bold | ReportFont::Underline;

// Arial at a size in points; a size of 0 keeps the report's font (shapes, and
// items the layout gives no font).
struct Font {
    double points = 0;
    int style = Regular;
};

// The left edge of a centred item: the layout gives none, the item is centred
// across the band.
inline constexpr double NoLeft = 0;

struct Item {
    std::u16string_view name;
    ItemKind kind;
    std::u16string_view content;
    double left;
    double top;
    double width;
    double height;
    Font font;
    Sizing sizing;
    // Data text and expression: the number mask.
    std::u16string_view mask = {};
    // Expression: the sub-detail band whose rows an aggregate adds up; empty
    // for the report's own rows.
    std::u16string_view master = {};
    bool resetAfterPrint = false;
    Qt::AlignmentFlag alignment = Qt::AlignLeft;
};

struct Band {
    std::u16string_view name;
    BandType type;
    double height;
    std::span<const Item> items;
    bool forceNewPage = false;
    // Sub-detail: the query it prints once per row of, the sub-detail band it
    // belongs to (empty: the report) and its footer band.
    std::u16string_view dataSet = {};
    std::u16string_view master = {};
    std::u16string_view footer = {};
    // Child band: the band it follows.
    std::u16string_view parent = {};
};

// Margins in millimetres: top, bottom, left, right.
struct Margins {
    double top;
    double bottom;
    double left;
    double right;
};

// The report's page set-up and options, and its bands in print order.
struct Report {
    // The driving query; empty for none.
    std::u16string_view dataSet;
    int paperSize;
    Orientation orientation;
    Margins margins;
    Font font;
    bool printIfEmpty;
    std::span<const Band> bands;
    bool firstPageHeader = true;
    bool lastPageFooter = true;
};

// Builds the report's page set-up, bands and items from the tables. Query
// names (the driving query, a sub-detail's data, the query of a data or memo
// text) are looked up in the report's own queries (added beforehand with
// TQRReport::addQuery), then in `outside`: data of another window that the
// layout prints, such as the main window's vehicle. Throws EngineError naming
// the row when a table names something that does not exist or an item name
// twice: a fault of the tables, shown by the first run of any test.
void build(TQRReport& report, const Report& layout, const QueryList& outside = {});

// A query's SQL, line by line as the window defines it, and the types of the
// columns that the store cannot tell (those computed by the SQL).
struct Column {
    std::u16string_view name;
    FieldType type;
};

void defineQuery(Query& query, std::span<const std::u16string_view> sql,
                 std::span<const Column> columns = {});

QString text(std::u16string_view s);

} // namespace LayoutTable
