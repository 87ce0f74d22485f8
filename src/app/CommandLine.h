#pragma once

#include <optional>
#include <QString>
#include <QStringList>

// What the program was asked to do on its command line. It is read before any
// window system is reached, so that --help, --version and the checks work
// without a display; Qt's own options (-platform, -style, ...) are passed over.
struct CommandLine {
    enum class Action {
        Run,        // the main window
        ViewReport, // a saved report in the viewer alone
        CheckDue,   // the due tasks on the standard output
        ShowHelp,
        ShowVersion,
        UsageError
    };

    Action action = Action::Run;
    QString dataDirectory;    // --data, as given; empty when not given
    QString reportFile;       // the saved report, as given
    int dueDays = 14;         // --days
    double dueDistance = 500; // --distance
    bool notify = false;      // --notify
    QString error;            // what is wrong, for UsageError

    // `arguments` without the program name.
    static CommandLine parse(const QStringList& arguments);
    static QString usage();
    static QString version(); // "Odolog 2.01"
};
