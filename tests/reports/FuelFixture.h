#pragma once

#include "platform/BusyCursor.h"
#include "platform/Clock.h"
#include "records/OdologData.h"
#include "reports/engine/RecordingTarget.h"
#include "reports/engine/TQRReport.h"
#include "reports/mpgreportparams.h"
#include "reports/qrMPGAll.h"
#include "reports/qrMPGCurrent.h"
#include "support/Pinned.h"
#include "support/ScriptedMessages.h"
#include "support/TempDataDir.h"

#include <memory>
#include <optional>
#include <QToolButton>
#include <QtTest>

// A data directory filled by SQL; then the data object, the two fuel report
// windows and the fuel report dialog made on it as the start-up makes them.
// The dialog's preview runs the report onto a recording instead of a window.
// The clock stands at 9:00 on 5 March 2026, the locale is en_US.
struct FuelFixture {
    ScriptedMessages messages;
    PinnedLocale locale;
    PinnedClock clock{QDateTime(QDate(2026, 3, 5), QTime(9, 0))};
    TempDataDir dir;
    std::unique_ptr<OdologData> data;
    std::unique_ptr<TfrmQRMPGCurrent> current;
    std::unique_ptr<TfrmQRMPGAll> all;
    std::unique_ptr<TfrmMPGReportParams> dialog;

    // What the last preview showed, and what was true while it was open.
    RecordingTarget pages;
    TQRReport* previewed = nullptr;
    int previews = 0;
    bool visibleDuringPreview = false;
    int busyDuringPreview = -1;

    ~FuelFixture() {
        // the windows go before the data they work on
        dialog.reset();
        all.reset();
        current.reset();
        data.reset();
    }

    void sql(const QString& text) { dir.sql(text); }

    static double day(const QDate& date) { return Clock::fromDate(date); }

    // A vehicle; an empty text leaves the field empty (NULL).
    void addVehicle(const QString& make, const QString& model, const QString& year,
                    const QString& reading) {
        const auto value = [](const QString& v, bool quoted) {
            if (v.isEmpty())
                return QStringLiteral("NULL");
            return quoted ? u'\'' + v + u'\'' : v;
        };
        sql(QStringLiteral("INSERT INTO auto_12 (AutoMake, AutoModel, AutoYear, CurrentMilage) "
                           "VALUES (%1, %2, %3, %4)")
                .arg(value(make, true), value(model, true), value(year, false),
                     value(reading, false)));
    }

    // A fuel log entry; nullopt leaves a figure empty.
    struct Entry {
        int autoId;
        QDate date;
        std::optional<double> miles;
        std::optional<double> gallons;
        std::optional<double> cost;
        std::optional<double> octane;
        std::optional<double> perGallon;
        std::optional<double> perMile;
        std::optional<double> mpg;
    };

    void addEntry(const Entry& e) {
        const auto value = [](std::optional<double> v) {
            return v ? QString::number(*v, 'g', 17) : QStringLiteral("NULL");
        };
        sql(QStringLiteral("INSERT INTO mpg_12 (Autoid, MPGDate, MilesTraveled, GallonsUsed, "
                           "CostOfGas, OctaneLevel, CostPerGallon, CostPerMile, MPG) "
                           "VALUES (%1, %2, %3, %4, %5, %6, %7, %8, %9)")
                .arg(QString::number(e.autoId),
                     e.date.isValid() ? QString::number(day(e.date), 'g', 17)
                                      : QStringLiteral("NULL"),
                     value(e.miles), value(e.gallons), value(e.cost), value(e.octane),
                     value(e.perGallon), value(e.perMile), value(e.mpg)));
    }

    // An entry with only a date and a cost.
    void addCost(int autoId, const QDate& date, double cost) {
        addEntry({autoId, date, {}, {}, cost, {}, {}, {}, {}});
    }

    // Opens the data as the program does and makes the windows.
    void open() {
        data = std::make_unique<OdologData>(std::make_unique<Database>(dir.path()));
        current = std::make_unique<TfrmQRMPGCurrent>(*data);
        all = std::make_unique<TfrmQRMPGAll>(*data);
        dialog = std::make_unique<TfrmMPGReportParams>(
            *data, [this]() -> TfrmQRMPGCurrent& { return *current; },
            [this]() -> TfrmQRMPGAll& { return *all; });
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
// The entries' date column and the masked economy column.
inline constexpr double DateLeft = MarginPx + 8;
inline constexpr double CostLeft = MarginPx + 344;
inline constexpr double EconomyLeft = MarginPx + 544;
// The summary and footer figures: economy, cost per distance, cost per volume, cost.
inline constexpr double AverageEconomyLeft = MarginPx + 545;
inline constexpr double AveragePerMileLeft = MarginPx + 665;
inline constexpr double AveragePerGallonLeft = MarginPx + 777;
inline constexpr double TotalCostLeft = MarginPx + 345;
