#pragma once

#include "app/odologmain.h"
#include "platform/Browser.h"
#include "platform/PrintingSystem.h"
#include "support/Pinned.h"
#include "support/TempDataDir.h"

#include <memory>
#include <QList>
#include <QUrl>

// Claims a printer (or none) for the life of a test.
class ClaimedPrinters {
public:
    explicit ClaimedPrinters(bool printer)
        : m_system(printer ? QStringList{QStringLiteral("Office Printer")} : QStringList{})
        , m_previous(PrintingSystem::setInstance(&m_system)) {}
    ~ClaimedPrinters() { PrintingSystem::setInstance(m_previous); }
    ClaimedPrinters(const ClaimedPrinters&) = delete;
    ClaimedPrinters& operator=(const ClaimedPrinters&) = delete;

private:
    FixedPrintingSystem m_system;
    PrintingSystem* m_previous;
};

// Records the addresses it is asked to open.
class RecordingBrowser : public Browser {
public:
    RecordingBrowser()
        : m_previous(Browser::setInstance(this)) {}
    ~RecordingBrowser() override { Browser::setInstance(m_previous); }
    void open(const QUrl& url) override { opened << url; }
    QList<QUrl> opened;

private:
    Browser* m_previous;
};

inline void addVehicleRow(TempDataDir& dir, const QString& make) {
    dir.sql(QStringLiteral("insert into auto_12 (AutoMake, AutoModel, AutoYear, CurrentMilage) "
                           "values ('%1', 'Model', 1995, 10250)")
                .arg(make));
}
