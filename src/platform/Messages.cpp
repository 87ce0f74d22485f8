#include "platform/Messages.h"

#include <QtGlobal>

namespace {
MessageBackend* g_backend = nullptr;

MessageBackend& backendOrFail() {
    Q_ASSERT_X(g_backend, "Messages", "no message backend installed");
    return *g_backend;
}
} // namespace

const QString& Messages::applicationTitle() {
    static const QString title = QStringLiteral("Odolog 2.01");
    return title;
}

QString Messages::titleOf(MessageKind kind) {
    switch (kind) {
    case MessageKind::Confirm:
        return QStringLiteral("Confirm");
    case MessageKind::Information:
        return QStringLiteral("Information");
    case MessageKind::Notice:
    case MessageKind::Error:
    case MessageKind::Choice:
        return applicationTitle();
    case MessageKind::OpenFile:
        return QStringLiteral("Open");
    case MessageKind::SaveFile:
        return QStringLiteral("Save As");
    case MessageKind::Print:
        return QStringLiteral("Print");
    case MessageKind::PrinterSetup:
        return QStringLiteral("Print Setup");
    case MessageKind::ChooseDirectory:
        return QStringLiteral("Select Directory");
    }
    return applicationTitle();
}

void Messages::notice(const QString& text) {
    if (g_backend)
        g_backend->ask(MessageKind::Notice, titleOf(MessageKind::Notice), text);
}

bool Messages::confirm(const QString& text) {
    return backendOrFail().ask(MessageKind::Confirm, titleOf(MessageKind::Confirm), text);
}

bool Messages::information(const QString& text) {
    return backendOrFail().ask(MessageKind::Information, titleOf(MessageKind::Information), text);
}

void Messages::error(const QString& text) {
    if (g_backend)
        g_backend->ask(MessageKind::Error, titleOf(MessageKind::Error), text);
    else
        qWarning("%s", qUtf8Printable(text));
}

FileDialogResult Messages::openFile(const FileDialogRequest& request) {
    return backendOrFail().fileDialog(MessageKind::OpenFile, request);
}

FileDialogResult Messages::saveFile(const FileDialogRequest& request) {
    return backendOrFail().fileDialog(MessageKind::SaveFile, request);
}

FileDialogResult Messages::chooseDirectory(const FileDialogRequest& request) {
    return backendOrFail().fileDialog(MessageKind::ChooseDirectory, request);
}

bool Messages::print(PrintOptions& options) {
    return backendOrFail().printDialog(MessageKind::Print, options);
}

bool Messages::printerSetup(PrintOptions& options) {
    return backendOrFail().printDialog(MessageKind::PrinterSetup, options);
}

MessageBackend* Messages::setBackend(MessageBackend* backend) {
    MessageBackend* previous = g_backend;
    g_backend = backend;
    return previous;
}

MessageBackend* Messages::backend() {
    return g_backend;
}

int Messages::choose(const QString& text, const QStringList& buttons) {
    return backendOrFail().choose(titleOf(MessageKind::Choice), text, buttons);
}
