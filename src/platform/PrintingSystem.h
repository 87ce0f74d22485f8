#pragma once

#include <QString>
#include <QStringList>

// The installed printers. The program installs the system's list; tests claim
// none or one.
class PrintingSystem {
public:
    virtual ~PrintingSystem() = default;
    virtual QStringList printers() const = 0;
    virtual QString defaultPrinter() const = 0;

    bool hasPrinter() const { return !printers().isEmpty(); }

    static PrintingSystem& instance();
    static PrintingSystem* setInstance(PrintingSystem* system);
};

// A fixed list, for tests and for machines without a printing system.
class FixedPrintingSystem : public PrintingSystem {
public:
    explicit FixedPrintingSystem(QStringList printers = {}, QString defaultPrinter = {})
        : m_printers(std::move(printers))
        , m_default(defaultPrinter.isEmpty() && !m_printers.isEmpty() ? m_printers.first()
                                                                      : defaultPrinter) {}
    QStringList printers() const override { return m_printers; }
    QString defaultPrinter() const override { return m_default; }

private:
    QStringList m_printers;
    QString m_default;
};
