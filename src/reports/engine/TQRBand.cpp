#include "reports/engine/TQRBand.h"

#include "reports/engine/ReportUnits.h"
#include "reports/engine/TQRChildBand.h"
#include "reports/engine/TQRReport.h"
#include "reports/engine/TQRSubDetail.h"

QString bandTypeName(BandType type) {
    switch (type) {
    case BandType::Title:
        return QStringLiteral("Title");
    case BandType::PageHeader:
        return QStringLiteral("Page Header");
    case BandType::Detail:
        return QStringLiteral("Detail");
    case BandType::PageFooter:
        return QStringLiteral("Page Footer");
    case BandType::Summary:
        return QStringLiteral("Summary");
    case BandType::GroupHeader:
        return QStringLiteral("Group Header");
    case BandType::GroupFooter:
        return QStringLiteral("Group Footer");
    case BandType::SubDetail:
        return QStringLiteral("Sub Detail");
    case BandType::ColumnHeader:
        return QStringLiteral("Column Header");
    case BandType::Overlay:
        return QStringLiteral("Overlay");
    case BandType::Child:
        return QStringLiteral("Child");
    }
    return {};
}

TQRBand::TQRBand(QString name, BandType type, double height)
    : m_name(std::move(name))
    , m_type(type)
    , m_height(ReportUnits::fromLayout(height)) {}

TQRBand::~TQRBand() = default;

TQRBand& TQRBand::setHeight(double height) {
    m_height = ReportUnits::fromLayout(height);
    return *this;
}

double TQRBand::height() const {
    return ReportUnits::toLayout(m_height);
}

TQRBand& TQRBand::setForceNewPage(bool on) {
    m_forceNewPage = on;
    return *this;
}

TQRBand& TQRBand::setBeforePrint(BeforePrint handler) {
    m_beforePrint = std::move(handler);
    return *this;
}

TQRBand& TQRBand::setEnabled(bool on) {
    m_enabled = on;
    return *this;
}

void TQRBand::setChildBand(TQRChildBand* child) {
    m_child = child;
}

void TQRBand::adopt(std::unique_ptr<TQRPrintable> item) {
    item->m_band = this;
    if (m_report != nullptr)
        item->setFont(m_report->font());
    m_items.push_back(std::move(item));
}

TQRPrintable* TQRBand::item(const QString& name) const {
    for (const auto& i : m_items) {
        if (i->name().compare(name, Qt::CaseInsensitive) == 0)
            return i.get();
    }
    return nullptr;
}

TQRSubDetail::TQRSubDetail(QString name, double height)
    : TQRBand(std::move(name), BandType::SubDetail, height) {}

TQRSubDetail& TQRSubDetail::setDataSet(ReportRows* rows) {
    m_dataSet = rows;
    return *this;
}

TQRSubDetail& TQRSubDetail::setMaster(TQRSubDetail* master) {
    Q_ASSERT(master != this);
    m_master = master;
    return *this;
}

TQRSubDetail& TQRSubDetail::setFooterBand(TQRBand* footer) {
    m_footer = footer;
    if (footer != nullptr)
        footer->setBandType(BandType::GroupFooter);
    return *this;
}

TQRSubDetail& TQRSubDetail::setPrintBefore(bool on) {
    m_printBefore = on;
    return *this;
}

TQRSubDetail& TQRSubDetail::setPrintIfEmpty(bool on) {
    m_printIfEmpty = on;
    return *this;
}

TQRChildBand::TQRChildBand(QString name, double height)
    : TQRBand(std::move(name), BandType::Child, height) {}

TQRChildBand& TQRChildBand::setParentBand(TQRBand* parent) {
    if (m_parent != nullptr && m_parent->childBand() == this)
        m_parent->setChildBand(nullptr);
    m_parent = parent;
    if (parent != nullptr)
        parent->setChildBand(this);
    return *this;
}
