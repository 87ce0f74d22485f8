#include "FixtureReport.h"

#include "reports/engine/ReportFont.h"
#include "reports/engine/TQRChildBand.h"
#include "reports/engine/TQRDBRichText.h"
#include "reports/engine/TQRDBText.h"
#include "reports/engine/TQRExpr.h"
#include "reports/engine/TQRLabel.h"
#include "reports/engine/TQRShape.h"
#include "reports/engine/TQRSubDetail.h"
#include "reports/engine/TQRSysData.h"

#include <QJsonArray>
#include <stdexcept>

namespace {

[[noreturn]] void fail(const QString& what) {
    throw std::runtime_error(what.toStdString());
}

ReportFieldType fieldType(const QString& s) {
    static const std::map<QString, ReportFieldType> types = {
        {QStringLiteral("text"), ReportFieldType::Text},
        {QStringLiteral("memo"), ReportFieldType::Memo},
        {QStringLiteral("integer"), ReportFieldType::Integer},
        {QStringLiteral("float"), ReportFieldType::Float},
        {QStringLiteral("currency"), ReportFieldType::Currency},
        {QStringLiteral("date"), ReportFieldType::Date},
        {QStringLiteral("datetime"), ReportFieldType::DateTime},
        {QStringLiteral("boolean"), ReportFieldType::Boolean}};
    const auto it = types.find(s);
    if (it == types.end())
        fail(QStringLiteral("unknown field type ") + s);
    return it->second;
}

BandType bandType(const QString& s) {
    for (int t = 0; t <= int(BandType::Child); ++t) {
        if (bandTypeName(BandType(t)) == s)
            return BandType(t);
    }
    fail(QStringLiteral("unknown band type ") + s);
}

Sizing sizing(const QString& s) {
    if (s == u"auto")
        return Sizing::Auto;
    if (s == u"fixed")
        return Sizing::Fixed;
    if (s == u"centred")
        return Sizing::Centred;
    if (s == u"stretch")
        return Sizing::Stretch;
    fail(QStringLiteral("unknown sizing ") + s);
}

SysDataKind sysData(const QString& s) {
    static const std::map<QString, SysDataKind> kinds = {
        {QStringLiteral("Time"), SysDataKind::Time},
        {QStringLiteral("Date"), SysDataKind::Date},
        {QStringLiteral("Date/Time"), SysDataKind::DateTime},
        {QStringLiteral("Page#"), SysDataKind::PageNumber},
        {QStringLiteral("Report title"), SysDataKind::ReportTitle},
        {QStringLiteral("Detail count"), SysDataKind::DetailCount},
        {QStringLiteral("Detail no"), SysDataKind::DetailNo}};
    const auto it = kinds.find(s);
    if (it == kinds.end())
        fail(QStringLiteral("unknown system data ") + s);
    return it->second;
}

ShapeKind shapeKind(const QString& s) {
    static const std::map<QString, ShapeKind> kinds = {
        {QStringLiteral("rectangle"), ShapeKind::Rectangle},
        {QStringLiteral("circle"), ShapeKind::Circle},
        {QStringLiteral("vertical line"), ShapeKind::VerticalLine},
        {QStringLiteral("horizontal line"), ShapeKind::HorizontalLine},
        {QStringLiteral("top and bottom lines"), ShapeKind::TopAndBottomLines},
        {QStringLiteral("right and left lines"), ShapeKind::RightAndLeftLines}};
    const auto it = kinds.find(s);
    if (it == kinds.end())
        fail(QStringLiteral("unknown shape ") + s);
    return it->second;
}

// [size] or [size, "BU"]
QFont font(const QJsonValue& v) {
    const QJsonArray a = v.toArray();
    int style = ReportFont::Regular;
    const QString flags = a.size() > 1 ? a.at(1).toString() : QString();
    if (flags.contains(u'B'))
        style |= ReportFont::Bold;
    if (flags.contains(u'U'))
        style |= ReportFont::Underline;
    return ReportFont::arial(a.at(0).toDouble(8), style);
}

Qt::Alignment alignment(const QString& s) {
    if (s == u"right")
        return Qt::AlignRight;
    if (s == u"centre")
        return Qt::AlignHCenter;
    return Qt::AlignLeft;
}

} // namespace

FixtureReport::FixtureReport(const QJsonObject& fixture) {
    m_dpi = fixture.value(u"dpi").toDouble(96.0);
    for (const QJsonValue q : fixture.value(u"queries").toArray())
        addQuery(q.toObject());
    const QJsonObject r = fixture.value(u"report").toObject();
    PageSetup& page = m_report.page();
    page.paperSize = r.value(u"paper").toInt(1);
    if (r.value(u"orientation").toString() == u"landscape")
        page.orientation = Orientation::Landscape;
    if (r.contains(u"custom")) {
        page.paperSize = PaperSize::Custom;
        page.customWidthMm = r.value(u"custom").toArray().at(0).toDouble();
        page.customLengthMm = r.value(u"custom").toArray().at(1).toDouble();
    }
    if (r.contains(u"margins")) { // top, bottom, left, right in mm
        const QJsonArray m = r.value(u"margins").toArray();
        page.topMarginMm = m.at(0).toDouble();
        page.bottomMarginMm = m.at(1).toDouble();
        page.leftMarginMm = m.at(2).toDouble();
        page.rightMarginMm = m.at(3).toDouble();
    }
    m_report.setFirstPageHeader(r.value(u"firstPageHeader").toBool(true));
    m_report.setLastPageFooter(r.value(u"lastPageFooter").toBool(true));
    m_report.setPrintIfEmpty(r.value(u"printIfEmpty").toBool(false));
    m_report.setReportTitle(r.value(u"title").toString());
    m_report.setFont(font(r.value(u"font").isUndefined() ? QJsonArray{8} : r.value(u"font")));
    if (r.contains(u"dataSet")) {
        m_report.setDataSet(rows(r.value(u"dataSet").toString()));
        if (m_report.dataSet() == nullptr)
            fail(QStringLiteral("unknown data set"));
    }
    const QJsonArray bands = fixture.value(u"bands").toArray();
    for (const QJsonValue b : bands)
        addBand(b.toObject());
    for (const QJsonValue b : bands)
        wireBand(b.toObject());
    for (auto& [expr, master] : m_masters) {
        auto* sub = dynamic_cast<TQRSubDetail*>(m_report.band(master));
        if (sub == nullptr)
            fail(QStringLiteral("unknown master ") + master);
        expr->setMaster(sub);
    }
}

MemoryRows* FixtureReport::rows(const QString& name) const {
    const auto it = m_rows.find(name);
    return it == m_rows.end() ? nullptr : it->second.get();
}

void FixtureReport::addQuery(const QJsonObject& q) {
    auto rows = std::make_unique<MemoryRows>();
    for (const QJsonValue f : q.value(u"fields").toArray()) {
        const QJsonArray a = f.toArray();
        rows->addField(a.at(0).toString(), fieldType(a.at(1).toString()));
    }
    for (const QJsonValue row : q.value(u"rows").toArray())
        rows->append(row.toArray().toVariantList());
    // a memo of n times a text: {"repeat": "word ", "times": n}
    for (const QJsonValue row : q.value(u"repeatedRows").toArray()) {
        QVariantList values;
        for (const QJsonValue v : row.toArray()) {
            const QJsonObject o = v.toObject();
            if (o.contains(u"repeat"))
                values.append(o.value(u"repeat").toString().repeated(o.value(u"times").toInt()));
            else
                values.append(v.toVariant());
        }
        rows->append(values);
    }
    const QString name = q.value(u"name").toString();
    if (q.contains(u"link")) {
        const QJsonArray l = q.value(u"link").toArray();
        MemoryRows* master = this->rows(l.at(0).toString());
        if (master == nullptr)
            fail(QStringLiteral("unknown master query"));
        rows->linkTo(master, l.at(1).toString(), l.at(2).toString());
    }
    if (q.contains(u"failAtRow"))
        rows->failAtRow(q.value(u"failAtRow").toInt(), QStringLiteral("Read error"));
    m_report.addQuery(name, rows.get());
    m_rows[name] = std::move(rows);
}

void FixtureReport::addBand(const QJsonObject& b) {
    const QString name = b.value(u"name").toString();
    const BandType type = bandType(b.value(u"type").toString());
    const double height = b.value(u"height").toDouble();
    TQRBand* band = nullptr;
    if (type == BandType::SubDetail)
        band = &m_report.addSubDetail(name, height);
    else if (type == BandType::Child)
        band = &m_report.addChildBand(name, height);
    else
        band = &m_report.addBand(name, type, height);
    band->setForceNewPage(b.value(u"forceNewPage").toBool());
    for (const QJsonValue i : b.value(u"items").toArray())
        addItem(*band, i.toObject());
    // {"cancelIf": "field"} cancels the band when that field of the row is empty
    if (b.contains(u"cancelIfEmpty")) {
        const QString field = b.value(u"cancelIfEmpty").toString();
        const QString query = b.value(u"dataSet").toString();
        MemoryRows* rows = this->rows(query.isEmpty() ? b.value(u"query").toString() : query);
        band->setBeforePrint([rows, field](TQRBand&, bool& print) {
            print = rows != nullptr && !rows->value(rows->fieldIndex(field)).isNull();
        });
    }
    // {"captionFromCount": ["label", "query"]} sets a caption to a query's row count
    if (b.contains(u"captionFromCount")) {
        const QJsonArray a = b.value(u"captionFromCount").toArray();
        MemoryRows* rows = this->rows(a.at(1).toString());
        const QString label = a.at(0).toString();
        band->setBeforePrint([rows, label](TQRBand& self, bool&) {
            if (auto* l = self.item<TQRLabel>(label))
                l->setCaption(QString::number(rows->recordCount()));
        });
    }
}

void FixtureReport::wireBand(const QJsonObject& b) {
    TQRBand* band = m_report.band(b.value(u"name").toString());
    if (auto* sub = dynamic_cast<TQRSubDetail*>(band)) {
        sub->setDataSet(rows(b.value(u"dataSet").toString()));
        sub->setPrintIfEmpty(b.value(u"printIfEmpty").toBool(false));
        sub->setPrintBefore(b.value(u"printBefore").toBool(false));
        if (b.contains(u"master"))
            sub->setMaster(
                dynamic_cast<TQRSubDetail*>(m_report.band(b.value(u"master").toString())));
        if (b.contains(u"footer")) {
            TQRBand* footer = m_report.band(b.value(u"footer").toString());
            if (footer == nullptr)
                fail(QStringLiteral("unknown footer band"));
            sub->setFooterBand(footer);
        }
    }
    if (auto* child = dynamic_cast<TQRChildBand*>(band); child && b.contains(u"parent"))
        child->setParentBand(m_report.band(b.value(u"parent").toString()));
}

void FixtureReport::addItem(TQRBand& band, const QJsonObject& i) {
    const QString kind = i.value(u"kind").toString();
    const QString name = i.value(u"name").toString();
    TQRPrintable* item = nullptr;
    if (kind == u"label") {
        item = &band.add<TQRLabel>(name, i.value(u"caption").toString());
    } else if (kind == u"data") {
        auto& d = band.add<TQRDBText>(name, rows(i.value(u"query").toString()),
                                      i.value(u"field").toString());
        d.setMask(i.value(u"mask").toString());
        item = &d;
    } else if (kind == u"memo") {
        item = &band.add<TQRDBRichText>(name, rows(i.value(u"query").toString()),
                                        i.value(u"field").toString());
    } else if (kind == u"expr") {
        auto& e = band.add<TQRExpr>(name, i.value(u"expression").toString());
        e.setMask(i.value(u"mask").toString());
        e.setResetAfterPrint(i.value(u"reset").toBool());
        if (i.contains(u"master"))
            m_masters.emplace_back(&e, i.value(u"master").toString());
        item = &e;
    } else if (kind == u"sys") {
        auto& s = band.add<TQRSysData>(name, sysData(i.value(u"data").toString()));
        s.setText(i.value(u"text").toString());
        item = &s;
    } else if (kind == u"shape") {
        item = &band.add<TQRShape>(
            name, shapeKind(i.value(u"shape").toString(QStringLiteral("horizontal line"))));
    } else {
        fail(QStringLiteral("unknown item kind ") + kind);
    }
    const QJsonArray bounds = i.value(u"bounds").toArray();
    item->setBounds(bounds.at(0).toDouble(), bounds.at(1).toDouble(), bounds.at(2).toDouble(),
                    bounds.at(3).toDouble());
    if (i.contains(u"font"))
        item->setFont(font(i.value(u"font")));
    if (i.contains(u"sizing"))
        item->setSizing(sizing(i.value(u"sizing").toString()));
    else if (kind != u"memo" && kind != u"shape")
        item->setSizing(Sizing::Auto);
    if (i.contains(u"alignment"))
        item->setAlignment(alignment(i.value(u"alignment").toString()));
}
