#include "app/StandaloneViewer.h"

#include "platform/Messages.h"
#include "reports/engine/ui/TQRPHandler.h"

#include <QFileInfo>
#include <QTextStream>

namespace {

// Errors shown in their box are also written where a terminal user sees them.
class EchoingErrors : public MessageBackend {
public:
    EchoingErrors()
        : m_next(Messages::backend()) {
        Messages::setBackend(this);
    }
    ~EchoingErrors() override { Messages::setBackend(m_next); }
    EchoingErrors(const EchoingErrors&) = delete;
    EchoingErrors& operator=(const EchoingErrors&) = delete;

    bool failed() const { return m_failed; }

    bool ask(MessageKind kind, const QString& title, const QString& text) override {
        if (kind == MessageKind::Error) {
            m_failed = true;
            QTextStream(stderr) << "odolog: " << text << '\n';
        }
        return m_next->ask(kind, title, text);
    }
    FileDialogResult fileDialog(MessageKind kind, const FileDialogRequest& request) override {
        return m_next->fileDialog(kind, request);
    }
    bool printDialog(MessageKind kind, PrintOptions& options) override {
        return m_next->printDialog(kind, options);
    }
    int choose(const QString& title, const QString& text, const QStringList& buttons) override {
        return m_next->choose(title, text, buttons);
    }

private:
    MessageBackend* m_next;
    bool m_failed = false;
};

} // namespace

int viewReportAlone(const QString& fileName) {
    EchoingErrors errors;
    TQRPHandler viewer;
    viewer.setFileName(QFileInfo(fileName).absoluteFilePath());
    if (errors.failed())
        return 1;
    if (!viewer.hasPages()) {
        Messages::error(QStringLiteral("The report file '%1' has no pages to show.").arg(fileName));
        return 1;
    }
    // alone on the desktop, the window says which file it shows
    viewer.preview(QFileInfo(fileName).fileName() + QStringLiteral(" - ") +
                   Messages::applicationTitle());
    return errors.failed() ? 1 : 0;
}
