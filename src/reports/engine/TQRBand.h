#pragma once

#include "reports/engine/TQRPrintable.h"

#include <functional>
#include <memory>
#include <QString>
#include <vector>

class TQRReport;
class TQRChildBand;

enum class BandType {
    Title,
    PageHeader,
    Detail,
    PageFooter,
    Summary,
    GroupHeader,
    GroupFooter,
    SubDetail,
    ColumnHeader,
    Overlay,
    Child
};

// "Title", "Page Header", ... as the band kinds are called.
QString bandTypeName(BandType type);

// A band: a strip across the printable width holding items. Its height is in
// layout units (1/96 inch), kept in tenths of a millimetre.
class TQRBand {
public:
    // Receives the band; setting printBand to false cancels it. Runs before the
    // band is placed, so it may change captions first.
    using BeforePrint = std::function<void(TQRBand& band, bool& printBand)>;

    TQRBand(QString name, BandType type, double height);
    virtual ~TQRBand();
    TQRBand(const TQRBand&) = delete;
    TQRBand& operator=(const TQRBand&) = delete;

    const QString& name() const { return m_name; }
    BandType bandType() const { return m_type; }
    void setBandType(BandType type) { m_type = type; }
    TQRReport* report() const { return m_report; }

    TQRBand& setHeight(double height);
    double height() const;
    double heightTenthsMm() const { return m_height; }
    TQRBand& setForceNewPage(bool on);
    bool forceNewPage() const { return m_forceNewPage; }
    TQRBand& setBeforePrint(BeforePrint handler);
    const BeforePrint& beforePrint() const { return m_beforePrint; }
    TQRBand& setEnabled(bool on);
    bool isEnabled() const { return m_enabled; }

    // A child band prints right after this band whenever this band prints.
    void setChildBand(TQRChildBand* child);
    TQRChildBand* childBand() const { return m_child; }

    // Adds an item, which takes the report's font; returns it for setting up.
    template <class T, class... Args> T& add(QString name, Args&&... args) {
        auto item = std::make_unique<T>(std::move(name), std::forward<Args>(args)...);
        T& ref = *item;
        adopt(std::move(item));
        return ref;
    }
    const std::vector<std::unique_ptr<TQRPrintable>>& items() const { return m_items; }
    TQRPrintable* item(const QString& name) const;
    template <class T> T* item(const QString& name) const { return dynamic_cast<T*>(item(name)); }

private:
    friend class TQRReport;
    void adopt(std::unique_ptr<TQRPrintable> item);

    QString m_name;
    BandType m_type;
    TQRReport* m_report = nullptr;
    double m_height = 0.0;
    bool m_forceNewPage = false;
    bool m_enabled = true;
    BeforePrint m_beforePrint;
    TQRChildBand* m_child = nullptr;
    std::vector<std::unique_ptr<TQRPrintable>> m_items;
};
