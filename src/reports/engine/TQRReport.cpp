#include "reports/engine/TQRReport.h"

#include "platform/OdologError.h"
#include "reports/engine/PageTarget.h"
#include "reports/engine/ReportFont.h"
#include "reports/engine/ReportRun.h"
#include "reports/engine/TQRChildBand.h"
#include "reports/engine/TQRSubDetail.h"

TQRReport::TQRReport(QString name)
    : m_name(std::move(name))
    , m_font(ReportFont::arial(10)) {}

TQRReport::~TQRReport() = default;

template <class T> T& TQRReport::adopt(std::unique_ptr<T> band) {
    T& ref = *band;
    ref.m_report = this;
    m_bands.push_back(std::move(band));
    return ref;
}

TQRBand& TQRReport::addBand(QString name, BandType type, double height) {
    return adopt(std::make_unique<TQRBand>(std::move(name), type, height));
}

TQRSubDetail& TQRReport::addSubDetail(QString name, double height) {
    return adopt(std::make_unique<TQRSubDetail>(std::move(name), height));
}

TQRChildBand& TQRReport::addChildBand(QString name, double height) {
    return adopt(std::make_unique<TQRChildBand>(std::move(name), height));
}

TQRBand* TQRReport::band(const QString& name) const {
    for (const auto& b : m_bands) {
        if (b->name().compare(name, Qt::CaseInsensitive) == 0)
            return b.get();
    }
    return nullptr;
}

TQRBand* TQRReport::bandOfType(BandType type) const {
    for (const auto& b : m_bands) {
        if (b->bandType() == type)
            return b.get();
    }
    return nullptr;
}

TQRPrintable* TQRReport::item(const QString& name) const {
    for (const auto& b : m_bands) {
        if (TQRPrintable* i = b->item(name))
            return i;
    }
    return nullptr;
}

namespace {
// Marks the report busy and the target in use for the life of a run.
class RunMark {
public:
    RunMark(ReportRun*& slot, ReportRun* run, bool& inUse)
        : m_slot(slot)
        , m_inUse(inUse) {
        m_slot = run;
        m_inUse = true;
    }
    ~RunMark() {
        m_slot = nullptr;
        m_inUse = false;
    }
    RunMark(const RunMark&) = delete;
    RunMark& operator=(const RunMark&) = delete;

private:
    ReportRun*& m_slot;
    bool& m_inUse;
};
} // namespace

TQRReport::RunResult TQRReport::run(PageTarget& target, RunControl* control) {
    if (m_run != nullptr)
        return RunResult::Ignored;
    if (target.inUse())
        throw EngineError(QStringLiteral("QRPrinter not ready"));
    ReportRun run(*this, target, control);
    RunMark mark(m_run, &run, target.m_inUse);
    return run.execute();
}

void TQRReport::newPage() {
    if (m_run == nullptr)
        throw EngineError(QStringLiteral("Illegal call to NewPage"));
    m_run->newPage();
}
