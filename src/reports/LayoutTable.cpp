#include "reports/LayoutTable.h"

#include "platform/OdologError.h"
#include "reports/engine/TQRChildBand.h"
#include "reports/engine/TQRDBRichText.h"
#include "reports/engine/TQRDBText.h"
#include "reports/engine/TQRExpr.h"
#include "reports/engine/TQRLabel.h"
#include "reports/engine/TQRReport.h"
#include "reports/engine/TQRShape.h"
#include "reports/engine/TQRSubDetail.h"
#include "reports/engine/TQRSysData.h"
#include "storage/Query.h"

#include <QSet>
#include <utility>

namespace LayoutTable {

QString text(std::u16string_view s) {
    return QStringView(s.data(), qsizetype(s.size())).toString();
}

namespace {

[[noreturn]] void tableFault(const TQRReport& report, const QString& row, const QString& what) {
    throw EngineError(QStringLiteral("Layout of %1, %2: %3").arg(report.name(), row, what));
}

const std::pair<std::u16string_view, SysDataKind> SystemDataNames[] = {
    {u"Time", SysDataKind::Time},
    {u"Date", SysDataKind::Date},
    {u"Date/Time", SysDataKind::DateTime},
    {u"Page#", SysDataKind::PageNumber},
    {u"Report title", SysDataKind::ReportTitle},
    {u"Detail count", SysDataKind::DetailCount},
    {u"Detail no", SysDataKind::DetailNo},
};

const std::pair<std::u16string_view, ShapeKind> ShapeNames[] = {
    {u"rectangle", ShapeKind::Rectangle},
    {u"circle", ShapeKind::Circle},
    {u"vertical line", ShapeKind::VerticalLine},
    {u"horizontal line", ShapeKind::HorizontalLine},
    {u"top and bottom lines", ShapeKind::TopAndBottomLines},
    {u"right and left lines", ShapeKind::RightAndLeftLines},
};

template <typename Kind, size_t N>
const Kind* lookUp(const std::pair<std::u16string_view, Kind> (&names)[N], std::u16string_view s) {
    for (const auto& [name, kind] : names) {
        if (name == s)
            return &kind;
    }
    return nullptr;
}

class Builder {
public:
    Builder(TQRReport& report, const QueryList& outside)
        : m_report(report)
        , m_outside(outside) {}

    void run(const Report& layout) {
        page(layout);
        for (const Band& b : layout.bands)
            addBand(b);
        for (const Band& b : layout.bands)
            wire(b);
        for (auto& [expr, master] : m_masters)
            expr->setMaster(&subDetail(master, QStringLiteral("item ") + expr->name()));
    }

private:
    void page(const Report& layout) {
        PageSetup& p = m_report.page();
        p.paperSize = layout.paperSize;
        p.orientation = layout.orientation;
        p.topMarginMm = layout.margins.top;
        p.bottomMarginMm = layout.margins.bottom;
        p.leftMarginMm = layout.margins.left;
        p.rightMarginMm = layout.margins.right;
        p.columns = 1;
        p.columnGapMm = 0;
        m_report.setPrintIfEmpty(layout.printIfEmpty);
        m_report.setFirstPageHeader(layout.firstPageHeader);
        m_report.setLastPageFooter(layout.lastPageFooter);
        if (layout.font.points > 0)
            m_report.setFont(ReportFont::arial(layout.font.points, layout.font.style));
        if (!layout.dataSet.empty())
            m_report.setDataSet(&rows(layout.dataSet, QStringLiteral("driving query")));
    }

    ReportRows& rows(std::u16string_view name, const QString& row) {
        const QString n = text(name);
        if (ReportRows* r = m_report.queries().find(n))
            return *r;
        if (ReportRows* r = m_outside.find(n))
            return *r;
        tableFault(m_report, row, QStringLiteral("no query named ") + n);
    }

    // "query.field": the query's rows and the field.
    std::pair<ReportRows*, QString> field(std::u16string_view content, const QString& row) {
        const QString c = text(content);
        const qsizetype dot = c.indexOf(u'.');
        if (dot <= 0 || dot == c.size() - 1)
            tableFault(m_report, row, QStringLiteral("'%1' is not query.field").arg(c));
        return {&rows(content.substr(0, size_t(dot)), row), c.mid(dot + 1)};
    }

    TQRSubDetail& subDetail(const QString& name, const QString& row) {
        auto* sub = dynamic_cast<TQRSubDetail*>(m_report.band(name));
        if (sub == nullptr)
            tableFault(m_report, row, QStringLiteral("no sub-detail band named ") + name);
        return *sub;
    }

    TQRBand& band(std::u16string_view name, const QString& row) {
        TQRBand* b = m_report.band(text(name));
        if (b == nullptr)
            tableFault(m_report, row, QStringLiteral("no band named ") + text(name));
        return *b;
    }

    void addBand(const Band& b) {
        const QString name = text(b.name);
        if (m_report.band(name) != nullptr)
            tableFault(m_report, QStringLiteral("band ") + name, QStringLiteral("named twice"));
        TQRBand* band = nullptr;
        if (b.type == BandType::SubDetail)
            band = &m_report.addSubDetail(name, b.height);
        else if (b.type == BandType::Child)
            band = &m_report.addChildBand(name, b.height);
        else
            band = &m_report.addBand(name, b.type, b.height);
        band->setForceNewPage(b.forceNewPage);
        for (const Item& i : b.items)
            addItem(*band, i);
    }

    void wire(const Band& b) {
        const QString row = QStringLiteral("band ") + text(b.name);
        TQRBand& self = band(b.name, row);
        if (auto* sub = dynamic_cast<TQRSubDetail*>(&self)) {
            if (b.dataSet.empty())
                tableFault(m_report, row, QStringLiteral("a sub-detail band needs its query"));
            sub->setDataSet(&rows(b.dataSet, row));
            if (!b.master.empty())
                sub->setMaster(&subDetail(text(b.master), row));
            if (!b.footer.empty())
                sub->setFooterBand(&band(b.footer, row));
        }
        if (auto* child = dynamic_cast<TQRChildBand*>(&self); child && !b.parent.empty())
            child->setParentBand(&band(b.parent, row));
    }

    void addItem(TQRBand& band, const Item& i) {
        const QString name = text(i.name);
        const QString row = QStringLiteral("item ") + name;
        if (m_names.contains(name.toLower()))
            tableFault(m_report, row, QStringLiteral("named twice"));
        m_names.insert(name.toLower());
        const QString content = text(i.content);
        TQRPrintable* item = nullptr;
        switch (i.kind) {
        case ItemKind::Label:
            item = &band.add<TQRLabel>(name, content);
            break;
        case ItemKind::DataText: {
            const auto [rows, fieldName] = field(i.content, row);
            item = &band.add<TQRDBText>(name, rows, fieldName).setMask(text(i.mask));
            break;
        }
        case ItemKind::MemoText: {
            const auto [rows, fieldName] = field(i.content, row);
            item = &band.add<TQRDBRichText>(name, rows, fieldName);
            break;
        }
        case ItemKind::Expression: {
            auto& expr = band.add<TQRExpr>(name, content);
            if (!expr.parsed())
                tableFault(m_report, row, QStringLiteral("'%1' is not an expression").arg(content));
            expr.setMask(text(i.mask)).setResetAfterPrint(i.resetAfterPrint);
            if (!i.master.empty())
                m_masters.emplace_back(&expr, text(i.master));
            item = &expr;
            break;
        }
        case ItemKind::SystemData: {
            const SysDataKind* data = lookUp(SystemDataNames, i.content);
            if (data == nullptr)
                tableFault(m_report, row, QStringLiteral("no system data ") + content);
            item = &band.add<TQRSysData>(name, *data);
            break;
        }
        case ItemKind::Shape: {
            const ShapeKind* shape = lookUp(ShapeNames, i.content);
            if (shape == nullptr)
                tableFault(m_report, row, QStringLiteral("no shape ") + content);
            item = &band.add<TQRShape>(name, *shape);
            break;
        }
        }
        item->setBounds(i.left, i.top, i.width, i.height);
        if (i.font.points > 0)
            item->setFont(ReportFont::arial(i.font.points, i.font.style));
        item->setSizing(i.sizing);
        if (i.sizing != Sizing::Centred)
            item->setAlignment(i.alignment);
    }

    TQRReport& m_report;
    const QueryList& m_outside;
    QSet<QString> m_names;
    std::vector<std::pair<TQRExpr*, QString>> m_masters;
};

} // namespace

void build(TQRReport& report, const Report& layout, const QueryList& outside) {
    Builder(report, outside).run(layout);
}

void defineQuery(Query& query, std::span<const std::u16string_view> sql,
                 std::span<const Column> columns) {
    query.clearSql();
    for (std::u16string_view line : sql)
        query.addSql(text(line));
    for (const Column& c : columns)
        query.declareField(text(c.name), c.type);
}

} // namespace LayoutTable
