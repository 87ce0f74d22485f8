// odolog-report: runs one of the three reports without a window, with the
// choices of its dialog, into a PDF, a report file (.qrp) or a text file. The
// data, the report windows and the dialog are made as the program makes them;
// the dialog's controls are set as a user sets them and its run button is
// clicked, so the title, the SQL, the parameters and the layout are those of
// the dialog's own run. Only the preview at its end is replaced by the output.
#include "app/odologtexts.h"
#include "platform/Clock.h"
#include "platform/Messages.h"
#include "platform/OdologError.h"
#include "platform/PrintingSystem.h"
#include "records/OdologData.h"
#include "reports/engine/output/EmfPageTarget.h"
#include "reports/engine/qrp/QrpPageStream.h"
#include "reports/engine/TQRReport.h"
#include "reports/engine/ui/ReportPreview.h"
#include "reports/engine/ui/ReportPrinter.h"
#include "reports/mpgreportparams.h"
#include "reports/qrMPGAll.h"
#include "reports/qrMPGCurrent.h"
#include "reports/qrRepairAll.h"
#include "reports/qrRepaircurrent.h"
#include "reports/qrtaskall.h"
#include "reports/qrtaskcurrent.h"
#include "reports/repairreportsparams.h"
#include "reports/reportparams.h"
#include "storage/Database.h"
#include "storage/Field.h"
#include "widgets/DtEdFT97.h"

#include <map>
#include <memory>
#include <optional>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrinter>
#include <QRadioButton>
#include <QTextStream>
#include <QToolButton>

namespace {

const char* const kUsage =
    "usage: odolog-report [--data DIR] --report tasks|repairs|fuel\n"
    "                     [--all-vehicles | --vehicle AUTOID]\n"
    "                     [--unit time|distance] [--due TEXT] [--from DATE --to DATE]\n"
    "                     (--pdf FILE | --qrp FILE | --text FILE)\n"
    "Runs the tasks, repairs or fuel (MPG/KPL) report with the choices of its dialog and\n"
    "writes it as a PDF (printed as to a printer), as a saved report file (.qrp) or as a\n"
    "text export, without a window. An existing output file is replaced.\n"
    "  --data DIR       the data directory; without it the one Odolog opens (the directory\n"
    "                   the alias odolog_12 names, else the current directory)\n"
    "  --all-vehicles   report on all automobiles\n"
    "  --vehicle AUTOID report on the automobile with that AutoID; without either, on the\n"
    "                   automobile Odolog shows first\n"
    "  --unit U         tasks only: the unit the due choice counts in, time (the default)\n"
    "                   or distance\n"
    "  --due TEXT       tasks only: the text of the choice box, as picked or typed, such as\n"
    "                   \"Due in 2 weeks\" or \"Due in 7500 miles/km\"; the default is\n"
    "                   \"Show All Tasks\"\n"
    "  --from DATE --to DATE\n"
    "                   repairs and fuel only: the entries dated in that range, both days\n"
    "                   included (YYYY-MM-DD); without them all entries\n"
    "Exit status: 0 when the report was written, 1 when the data could not be read, there\n"
    "is no automobile to report on or the output could not be written, 2 on wrong usage.\n";

int usageError(const QString& problem) {
    QTextStream(stderr) << "odolog-report: " << problem << '\n' << kUsage;
    return 2;
}

// Errors go to the standard error output instead of a box; every other box is
// answered No, every dialog cancelled.
class StderrMessages : public MessageBackend {
public:
    bool failed = false;

    bool ask(MessageKind kind, const QString&, const QString& text) override {
        if (kind == MessageKind::Error)
            failed = true;
        QTextStream(stderr) << "odolog-report: " << text << '\n';
        return false;
    }
    FileDialogResult fileDialog(MessageKind, const FileDialogRequest&) override { return {}; }
    bool printDialog(MessageKind, PrintOptions&) override { return false; }
    int choose(const QString&, const QString& text, const QStringList&) override {
        QTextStream(stderr) << "odolog-report: " << text << '\n';
        return -1;
    }
};

enum class Output { Pdf, Qrp, Text };

struct Options {
    QString dataDirectory;
    QString report;
    bool allVehicles = false;
    std::optional<QString> vehicle;
    std::optional<QString> unit;
    std::optional<QString> due;
    std::optional<QDate> from;
    std::optional<QDate> to;
    std::optional<Output> output;
    QString outputPath;
};

// Runs `report` into the requested output in place of the preview; a failure
// throws, reaching the dialog's error guard.
void writeReport(TQRReport& report, const Options& options) {
    switch (*options.output) {
    case Output::Qrp: {
        // recorded as the preview records the pages it saves
        QrpPageStream stream;
        EmfPageTarget target(stream, previewDpi());
        if (report.run(target) != TQRReport::RunResult::Completed)
            throw EngineError(QStringLiteral("The report did not run to its end"));
        if (!stream.saveTo(options.outputPath))
            throw EngineError(
                QStringLiteral("The report file %1 was not written").arg(options.outputPath));
        return;
    }
    case Output::Text:
        if (ReportPrinter::exportText(report, options.outputPath) != ReportPrinter::Outcome::Done)
            throw EngineError(QStringLiteral("The report did not run to its end"));
        return;
    case Output::Pdf: {
        const QString path = options.outputPath;
        const ReportPrinter::Factory previous =
            ReportPrinter::setFactory([path]() -> std::unique_ptr<QPrinter> {
                auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
                printer->setOutputFormat(QPrinter::PdfFormat);
                printer->setOutputFileName(path);
                return printer;
            });
        struct Restore {
            const ReportPrinter::Factory& factory;
            ~Restore() { ReportPrinter::setFactory(factory); }
        } restore{previous};
        if (ReportPrinter::printReport(report) != ReportPrinter::Outcome::Done)
            throw EngineError(QStringLiteral("The report did not run to its end"));
        return;
    }
    }
}

// Sets the date-range radio buttons and dates of the repair and fuel dialogs.
void chooseDates(QRadioButton* all, QRadioButton* dates, TDateFromTo97* range,
                 const Options& options) {
    if (!options.from) {
        all->setChecked(true);
        return;
    }
    dates->setChecked(true);
    range->setDateFrom(Clock::fromDate(*options.from));
    range->setDateTo(Clock::fromDate(*options.to));
}

// Puts the due text into the tasks dialog's box as a user does: picked from the
// list of the checked unit when it is there (the list is filled as it drops
// down), typed otherwise.
void chooseDue(TfrmReportParams& dialog, const QString& due) {
    dialog.cmbboxToDoChoicesDropDown();
    QComboBox* box = dialog.cmbboxToDoChoices;
    const int position = box->findText(due, Qt::MatchExactly);
    if (position >= 0) {
        box->setCurrentIndex(position);
    } else {
        box->setEditText(due);
        Q_EMIT box->lineEdit()->textEdited(due);
    }
}

void setChoices(TfrmReportParams& dialog, const Options& options) {
    if (options.unit == QLatin1StringView("distance"))
        dialog.radbtnMiles->setChecked(true);
    else
        dialog.radbtnTime->setChecked(true);
    if (options.due)
        chooseDue(dialog, *options.due);
}

void setChoices(TfrmRepairReportParams& dialog, const Options& options) {
    chooseDates(dialog.radbtnAllRepairs, dialog.radbtnDates, dialog.DateFromTo, options);
}

void setChoices(TfrmMPGReportParams& dialog, const Options& options) {
    chooseDates(dialog.radbtnAllMPG, dialog.radbtnDates, dialog.DateFromTo, options);
}

// Makes the dialog and its two report windows as the start-up makes them (the
// dialog first), sets its choices and runs it. False when the run did not
// write the output; the reason is on the standard error output.
template <typename Dialog, typename Current, typename All>
bool runDialog(OdologData& data, const Options& options, StderrMessages& messages) {
    std::unique_ptr<Current> current;
    std::unique_ptr<All> all;
    auto dialog = std::make_unique<Dialog>(
        data, [&current]() -> Current& { return *current; }, [&all]() -> All& { return *all; });
    current = std::make_unique<Current>(data);
    all = std::make_unique<All>(data);

    bool written = false;
    dialog->preview = [&](TQRReport& report) {
        writeReport(report, options);
        written = true;
    };
    dialog->FormShow();
    if (options.allVehicles)
        dialog->radbtnAllRecs->setChecked(true);
    else
        dialog->radbtnCurrentRec->setChecked(true);
    setChoices(*dialog, options);
    dialog->spdbtnRunReport->click();

    // the windows go before the data they work on; the dialog first
    dialog.reset();
    all.reset();
    current.reset();
    return written && !messages.failed;
}

// Reads the options; an empty text when they are sound, else the problem.
QString parse(const QStringList& args, Options& options, bool& help) {
    std::map<QString, QString> values;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        if (arg == QLatin1StringView("--help") || arg == QLatin1StringView("-h")) {
            help = true;
            return {};
        }
        if (arg == QLatin1StringView("--all-vehicles")) {
            if (options.allVehicles)
                return QStringLiteral("--all-vehicles is given twice");
            options.allVehicles = true;
            continue;
        }
        static const QStringList valued = {QStringLiteral("--data"),    QStringLiteral("--report"),
                                           QStringLiteral("--vehicle"), QStringLiteral("--unit"),
                                           QStringLiteral("--due"),     QStringLiteral("--from"),
                                           QStringLiteral("--to"),      QStringLiteral("--pdf"),
                                           QStringLiteral("--qrp"),     QStringLiteral("--text")};
        QString name = arg;
        std::optional<QString> value;
        if (const qsizetype eq = arg.indexOf(u'=');
            arg.startsWith(QLatin1StringView("--")) && eq > 2) {
            name = arg.left(eq);
            value = arg.mid(eq + 1);
        }
        if (!valued.contains(name))
            return arg.startsWith(u'-') ? QStringLiteral("unknown option '%1'").arg(arg)
                                        : QStringLiteral("unexpected argument '%1'").arg(arg);
        if (!value) {
            if (i + 1 >= args.size())
                return QStringLiteral("%1 needs a value").arg(name);
            value = args.at(++i);
        }
        if (values.count(name) != 0)
            return QStringLiteral("%1 is given twice").arg(name);
        values[name] = *value;
    }

    const auto take = [&values](const char* name) -> std::optional<QString> {
        const auto found = values.find(QString::fromLatin1(name));
        if (found == values.end())
            return std::nullopt;
        return found->second;
    };
    if (const auto data = take("--data")) {
        if (data->isEmpty())
            return QStringLiteral("--data needs a directory");
        options.dataDirectory = *data;
    }
    const auto report = take("--report");
    if (!report)
        return QStringLiteral("--report is missing");
    if (*report != QLatin1StringView("tasks") && *report != QLatin1StringView("repairs") &&
        *report != QLatin1StringView("fuel"))
        return QStringLiteral("unknown report '%1'").arg(*report);
    options.report = *report;
    const bool tasks = options.report == QLatin1StringView("tasks");

    options.vehicle = take("--vehicle");
    if (options.vehicle && options.allVehicles)
        return QStringLiteral("--all-vehicles and --vehicle exclude each other");

    options.unit = take("--unit");
    options.due = take("--due");
    if (!tasks && (options.unit || options.due))
        return QStringLiteral("--unit and --due belong to the tasks report");
    if (options.unit && *options.unit != QLatin1StringView("time") &&
        *options.unit != QLatin1StringView("distance"))
        return QStringLiteral("unknown unit '%1'").arg(*options.unit);

    const auto from = take("--from");
    const auto to = take("--to");
    if (tasks && (from || to))
        return QStringLiteral("--from and --to belong to the repairs and fuel reports");
    if (from.has_value() != to.has_value())
        return QStringLiteral("--from and --to go together");
    if (from) {
        const QDate start = QDate::fromString(*from, Qt::ISODate);
        const QDate end = QDate::fromString(*to, Qt::ISODate);
        if (!start.isValid() || from->size() != 10)
            return QStringLiteral("'%1' is not a date (YYYY-MM-DD)").arg(*from);
        if (!end.isValid() || to->size() != 10)
            return QStringLiteral("'%1' is not a date (YYYY-MM-DD)").arg(*to);
        options.from = start;
        options.to = end;
    }

    int outputs = 0;
    for (const auto& [flag, kind] :
         {std::pair{"--pdf", Output::Pdf}, std::pair{"--qrp", Output::Qrp},
          std::pair{"--text", Output::Text}}) {
        if (const auto path = take(flag)) {
            ++outputs;
            options.output = kind;
            options.outputPath = *path;
            if (path->isEmpty())
                return QStringLiteral("%1 needs a file name").arg(QString::fromLatin1(flag));
        }
    }
    if (outputs == 0)
        return QStringLiteral("no output given (--pdf, --qrp or --text)");
    if (outputs > 1)
        return QStringLiteral("more than one output given");
    return {};
}

// Makes the vehicle with `autoId` current; false when no vehicle has it.
bool makeCurrent(Table& autos, const QString& autoId) {
    bool isNumber = false;
    const qlonglong wanted = autoId.toLongLong(&isNumber);
    if (!isNumber)
        return false;
    for (autos.first(); !autos.eof(); autos.next()) {
        if (qlonglong(autos.field(QStringLiteral("AutoID"))->asNumber()) == wanted)
            return true;
    }
    autos.first();
    return false;
}

// Qt's own remarks (such as a missing runtime directory on a server) are not
// the tool's messages; a run that went well stays silent.
QtMessageHandler g_qtHandler = nullptr;

void quietQt(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtCriticalMsg && type != QtFatalMsg)
        return;
    if (g_qtHandler)
        g_qtHandler(type, context, message);
    else
        QTextStream(stderr) << qFormatLogMessage(type, context, message) << '\n';
}

} // namespace

int main(int argc, char** argv) {
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    Options options;
    bool help = false;
    if (const QString problem = parse(args, options, help); !problem.isEmpty())
        return usageError(problem);
    if (help) {
        QTextStream(stdout) << kUsage;
        return 0;
    }

    // no display is needed: without one the offscreen platform is used
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    g_qtHandler = qInstallMessageHandler(&quietQt);
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("odolog"));

    StderrMessages messages;
    Messages::setBackend(&messages);
    // the report dialogs are there only with a printer; the PDF output is the one used
    FixedPrintingSystem printing({QStringLiteral("PDF")});
    PrintingSystem::setInstance(&printing);

    QTextStream err(stderr);
    if (options.dataDirectory.isEmpty())
        options.dataDirectory = Database::aliasDirectory();
    options.dataDirectory = QDir(options.dataDirectory).absolutePath();

    std::unique_ptr<OdologData> data;
    try {
        data = std::make_unique<OdologData>(std::make_unique<Database>(options.dataDirectory));
    } catch (const OdologError& e) {
        err << "odolog-report: " << e.message() << '\n';
        return 1;
    }

    const bool tasks = options.report == QLatin1StringView("tasks");
    const bool repairs = options.report == QLatin1StringView("repairs");
    // every report entry counts the vehicles, whatever it reports on
    if (data->tblAuto.recordCount() == 0) {
        err << "odolog-report: "
            << (tasks     ? OdologText::noAutosToReport
                : repairs ? OdologText::noRepairsToReport
                          : OdologText::noMPGToReport)
            << '\n';
        return 1;
    }
    if (options.vehicle && !makeCurrent(data->tblAuto, *options.vehicle))
        return usageError(
            QStringLiteral("no automobile has the AutoID '%1'").arg(*options.vehicle));

    bool written = false;
    if (tasks)
        written =
            runDialog<TfrmReportParams, TfrmQRTaskCurrent, TfrmQRTaskAll>(*data, options, messages);
    else if (repairs)
        written = runDialog<TfrmRepairReportParams, TfrmQRRepairCurrent, TfrmQrRepairAll>(
            *data, options, messages);
    else
        written = runDialog<TfrmMPGReportParams, TfrmQRMPGCurrent, TfrmQRMPGAll>(*data, options,
                                                                                 messages);
    data.reset();
    Messages::setBackend(nullptr);
    PrintingSystem::setInstance(nullptr);
    if (!written && !messages.failed)
        err << "odolog-report: the report was not written\n";
    return written ? 0 : 1;
}
