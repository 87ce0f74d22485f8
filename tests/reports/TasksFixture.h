#pragma once

#include "platform/BusyCursor.h"
#include "platform/Clock.h"
#include "records/OdologData.h"
#include "reports/engine/RecordingTarget.h"
#include "reports/engine/TQRReport.h"
#include "reports/qrtaskall.h"
#include "reports/qrtaskcurrent.h"
#include "reports/reportparams.h"
#include "support/Pinned.h"
#include "support/ScriptedMessages.h"
#include "support/TempDataDir.h"

#include <memory>
#include <optional>
#include <QToolButton>
#include <QtTest>

// A data directory filled by SQL; then the data object, the two tasks report
// windows and the tasks report dialog made on it as the start-up makes them.
// The dialog's preview runs the report onto a recording instead of a window.
// The clock stands at 9:00 on 5 March 2026, the locale is en_US.
struct TasksFixture {
    ScriptedMessages messages;
    PinnedLocale locale;
    PinnedClock clock{QDateTime(QDate(2026, 3, 5), QTime(9, 0))};
    TempDataDir dir;
    std::unique_ptr<OdologData> data;
    std::unique_ptr<TfrmQRTaskCurrent> current;
    std::unique_ptr<TfrmQRTaskAll> all;
    std::unique_ptr<TfrmReportParams> dialog;

    // What the last preview showed, and what was true while it was open.
    RecordingTarget pages;
    TQRReport* previewed = nullptr;
    int previews = 0;
    bool visibleDuringPreview = false;
    int busyDuringPreview = -1;

    ~TasksFixture() {
        // the windows go before the data they work on
        dialog.reset();
        all.reset();
        current.reset();
        data.reset();
    }

    static double today() { return Clock::fromDate(QDate(2026, 3, 5)); }

    void sql(const QString& text) { dir.sql(text); }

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

    // A task; nullopt leaves a field empty. `lastDone` is days from today.
    void addTask(int autoId, const QString& name, std::optional<double> everyMiles,
                 std::optional<double> lastMiles, std::optional<double> everyMonths,
                 std::optional<double> lastDone) {
        const auto value = [](std::optional<double> v) {
            return v ? QString::number(*v, 'g', 17) : QStringLiteral("NULL");
        };
        std::optional<double> day;
        if (lastDone)
            day = today() + *lastDone;
        sql(QStringLiteral("INSERT INTO task_12 (TaskName, AutoID, TaskCompletedEveryMileage, "
                           "LastCompletedMileage, TaskCompletedEveryTime, LastCompletedDate) "
                           "VALUES ('%1', %2, %3, %4, %5, %6)")
                .arg(name)
                .arg(autoId)
                .arg(value(everyMiles), value(lastMiles), value(everyMonths), value(day)));
    }

    // Opens the data as the program does and makes the windows.
    void open() {
        data = std::make_unique<OdologData>(std::make_unique<Database>(dir.path()));
        current = std::make_unique<TfrmQRTaskCurrent>(*data);
        all = std::make_unique<TfrmQRTaskAll>(*data);
        dialog = std::make_unique<TfrmReportParams>(
            *data, [this]() -> TfrmQRTaskCurrent& { return *current; },
            [this]() -> TfrmQRTaskAll& { return *all; });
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

    // Every text of every page, "page: text", in drawing order.
    QStringList allTexts() const {
        QStringList out;
        for (int p = 1; p <= pages.pages().size(); ++p) {
            for (const QString& t : pages.texts(p))
                out << QStringLiteral("%1: %2").arg(p).arg(t);
        }
        return out;
    }

    // The texts printed at a left edge (device pixels of the recording), page by
    // page; the underlined column headings left out.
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

// Layout units are device pixels at 96 dpi; the reports' left and top margins
// are a quarter of an inch.
inline constexpr double MarginPx = 24;
// The task names' column and the two computed columns of a task row.
inline constexpr double TaskNameLeft = MarginPx + 8;
inline constexpr double DaysLeft = MarginPx + 480;
inline constexpr double DistanceLeft = MarginPx + 880;
