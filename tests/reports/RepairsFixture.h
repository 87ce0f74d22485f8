#pragma once

#include "platform/BusyCursor.h"
#include "platform/Clock.h"
#include "records/OdologData.h"
#include "reports/engine/RecordingTarget.h"
#include "reports/engine/TQRReport.h"
#include "reports/qrRepairAll.h"
#include "reports/qrRepaircurrent.h"
#include "reports/repairreportsparams.h"
#include "support/Pinned.h"
#include "support/ScriptedMessages.h"
#include "support/TempDataDir.h"

#include <memory>
#include <optional>
#include <QAbstractButton>
#include <QToolButton>
#include <QtTest>

// A data directory filled by SQL; then the data object, the two repair report
// windows and the repair report dialog made on it as the start-up makes them.
// The dialog's preview runs the report onto a recording instead of a window.
// The clock stands at 9:00 on 5 March 2026, the locale is en_US unless given.
struct RepairsFixture {
    explicit RepairsFixture(const LocaleSettings& settings = Locale::enUS())
        : locale(settings) {}

    ScriptedMessages messages;
    PinnedLocale locale;
    PinnedClock clock{QDateTime(QDate(2026, 3, 5), QTime(9, 0))};
    TempDataDir dir;
    std::unique_ptr<OdologData> data;
    std::unique_ptr<TfrmQRRepairCurrent> current;
    std::unique_ptr<TfrmQrRepairAll> all;
    std::unique_ptr<TfrmRepairReportParams> dialog;

    // What the last preview showed, and what was true while it was open.
    RecordingTarget pages;
    TQRReport* previewed = nullptr;
    int previews = 0;
    bool visibleDuringPreview = false;
    int busyDuringPreview = -1;

    ~RepairsFixture() {
        // the windows go before the data they work on
        dialog.reset();
        all.reset();
        current.reset();
        data.reset();
    }

    static double day(int year, int month, int dayOfMonth) {
        return Clock::fromDate(QDate(year, month, dayOfMonth));
    }

    void sql(const QString& text) { dir.sql(text); }

    void addVehicle(const QString& make, const QString& model, const QString& year,
                    const QString& reading) {
        sql(QStringLiteral("INSERT INTO auto_12 (AutoMake, AutoModel, AutoYear, CurrentMilage) "
                           "VALUES ('%1', '%2', %3, %4)")
                .arg(make, model, year, reading));
    }

    // A repair; nullopt leaves the cost empty (NULL).
    void addRepair(int autoId, double date, double mileage, const QString& details,
                   std::optional<double> cost) {
        sql(QStringLiteral("INSERT INTO repair_12 (RepairDate, AutoID, RepairMileage, "
                           "RepairDetails, RepairCosts) VALUES (%1, %2, %3, '%4', %5)")
                .arg(date, 0, 'g', 17)
                .arg(autoId)
                .arg(mileage, 0, 'g', 17)
                .arg(details, cost ? QString::number(*cost, 'g', 17) : QStringLiteral("NULL")));
    }

    // Opens the data as the program does and makes the windows.
    void open() {
        data = std::make_unique<OdologData>(std::make_unique<Database>(dir.path()));
        current = std::make_unique<TfrmQRRepairCurrent>(*data);
        all = std::make_unique<TfrmQrRepairAll>(*data);
        dialog = std::make_unique<TfrmRepairReportParams>(
            *data, [this]() -> TfrmQRRepairCurrent& { return *current; },
            [this]() -> TfrmQrRepairAll& { return *all; });
        dialog->preview = [this](TQRReport& report) {
            ++previews;
            previewed = &report;
            visibleDuringPreview = dialog->isVisible();
            busyDuringPreview = BusyCursor::depth();
            report.run(pages);
        };
    }

    // Shows the dialog as the menu entry does, without its nested loop.
    bool show() {
        dialog->show();
        dialog->activateWindow();
        return QTest::qWaitForWindowActive(dialog.get());
    }

    // A radio button, clicked on its circle.
    static void click(QAbstractButton* button) {
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    }

    // The run button, as the user clicks it.
    void run() { QTest::mouseClick(dialog->spdbtnRunReport, Qt::LeftButton); }

    // The texts printed at a left edge (device pixels of the recording), page by
    // page, "page: text"; the underlined column headings left out.
    QStringList column(double left) const {
        QStringList out;
        for (int p = 0; p < pages.pages().size(); ++p) {
            for (const TextRun& t : pages.pages().at(p).texts) {
                if (qAbs(t.origin.x() - left) < 0.01 && !t.font.underline())
                    out << QStringLiteral("%1: %2").arg(p + 1).arg(t.text);
            }
        }
        return out;
    }

    // The first text on a page that equals `text`, or nullptr.
    const TextRun* find(int page, const QString& text) const {
        if (page < 1 || page > pages.pages().size())
            return nullptr;
        for (const TextRun& t : pages.pages().at(page - 1).texts) {
            if (t.text == text)
                return &t;
        }
        return nullptr;
    }
};

// Layout units are device pixels at 96 dpi; the reports' margins are half an inch.
inline constexpr double MarginPx = 48;
// The repair date column, the same in both reports.
inline constexpr double DateLeft = MarginPx + 8;
// The cost column and the sums below it.
inline constexpr double CostLeft = MarginPx + 120;
