#pragma once

#include "platform/OdologError.h"

#include <QString>
#include <QStringList>

// Settings of a file dialog. `filter` is written as "Description|*.ext|..."; the
// chosen index is 1-based.
struct FileDialogRequest {
    QString title;
    QString filter;
    QString defaultExtension;
    QString directory;
    QString fileName;
    int filterIndex = 1;
    // An open dialog that must not let a name through unless its file exists;
    // false leaves that to the caller, which says so in words of its own.
    bool mustExist = true;
};

struct FileDialogResult {
    bool accepted = false;
    QString fileName;
    int filterIndex = 1;
};

// What a print or printer-setup dialog shows and changes.
struct PrintOptions {
    QString printerName;
    int copies = 1;
    bool landscape = false;
    bool allPages = true;
    int fromPage = 1;
    int toPage = 1;
    int minPage = 1;
    int maxPage = 1;
};

// The kinds of box and dialog the program shows.
enum class MessageKind {
    Notice,
    Confirm,
    Information,
    Error,
    OpenFile,
    SaveFile,
    Print,
    PrinterSetup,
    Choice, // a box with buttons of its own
    ChooseDirectory
};

// The one place where boxes and dialogs are shown. The program installs the Qt
// implementation; tests install a scripted one.
class MessageBackend {
public:
    virtual ~MessageBackend() = default;
    // Notice and Error have only OK; Confirm and Information return true for Yes.
    virtual bool ask(MessageKind kind, const QString& title, const QString& text) = 0;
    virtual FileDialogResult fileDialog(MessageKind kind, const FileDialogRequest& request) = 0;
    // Print and PrinterSetup: true when the user confirmed; `options` then holds the choice.
    virtual bool printDialog(MessageKind kind, PrintOptions& options) = 0;
    // The index of the button chosen, or -1 when the box was closed without one.
    virtual int choose(const QString& title, const QString& text, const QStringList& buttons) = 0;
};

class Messages {
public:
    static const QString& applicationTitle(); // "Odolog 2.01"

    static void notice(const QString& text);
    static bool confirm(const QString& text);
    static bool information(const QString& text);
    static void error(const QString& text);
    static FileDialogResult openFile(const FileDialogRequest& request);
    static FileDialogResult saveFile(const FileDialogRequest& request);
    // A directory that exists; `request.directory` is where the dialog starts
    // (its filter and file name are not used). The choice is in `fileName`.
    static FileDialogResult chooseDirectory(const FileDialogRequest& request);
    static bool print(PrintOptions& options);
    static bool printerSetup(PrintOptions& options);
    // A question whose answers are the buttons' captions; see MessageBackend::choose.
    static int choose(const QString& text, const QStringList& buttons);

    // The previous backend is returned so that a test can restore it.
    static MessageBackend* setBackend(MessageBackend* backend);
    static MessageBackend* backend();

    static QString titleOf(MessageKind kind);
};

// Runs a handler the event loop calls; an OdologError (or any other exception)
// is shown in the standard error box instead of crossing the event loop. A
// SilentAbort stops the handler without a box. False when the handler did not
// run to its end.
template <typename F> bool guarded(F&& handler) {
    try {
        handler();
        return true;
    } catch (const SilentAbort&) {
        // the user has answered the question that stopped it
    } catch (const std::exception& e) {
        Messages::error(QString::fromUtf8(e.what()));
    } catch (...) {
        Messages::error(QStringLiteral("An unexpected error occurred."));
    }
    return false;
}
