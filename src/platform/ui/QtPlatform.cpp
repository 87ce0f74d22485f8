#include "platform/ui/QtPlatform.h"

#include "platform/Browser.h"
#include "platform/BusyCursor.h"
#include "platform/Messages.h"
#include "platform/PrintingSystem.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>

namespace {

class QtMessageBackend : public MessageBackend {
public:
    bool ask(MessageKind kind, const QString& title, const QString& text) override {
        QMessageBox box(iconOf(kind), title, text, QMessageBox::NoButton,
                        QApplication::activeWindow());
        const bool yesNo = kind == MessageKind::Confirm || kind == MessageKind::Information;
        if (yesNo) {
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            box.setDefaultButton(QMessageBox::Yes);
        } else {
            box.setStandardButtons(QMessageBox::Ok);
        }
        return box.exec() == QMessageBox::Yes;
    }

    FileDialogResult fileDialog(MessageKind kind, const FileDialogRequest& request) override {
        QFileDialog dialog(QApplication::activeWindow(), request.title, request.directory,
                           QtPlatform::qtFilter(request.filter));
        const bool saving = kind == MessageKind::SaveFile;
        if (kind == MessageKind::ChooseDirectory) {
            dialog.setWindowTitle(request.title.isEmpty() ? Messages::titleOf(kind)
                                                          : request.title);
            dialog.setFileMode(QFileDialog::Directory);
            dialog.setOption(QFileDialog::ShowDirsOnly);
            FileDialogResult result;
            if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
                return result;
            result.accepted = true;
            result.fileName = dialog.selectedFiles().constFirst();
            return result;
        }
        dialog.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        const bool anyName = saving || !request.mustExist;
        dialog.setFileMode(anyName ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        // a desktop's own open dialog may refuse a name that does not exist
        // whatever the mode; Qt's lets it through
        if (!saving && !request.mustExist)
            dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setDefaultSuffix(request.defaultExtension);
        const QStringList filters = dialog.nameFilters();
        if (request.filterIndex >= 1 && request.filterIndex <= filters.size())
            dialog.selectNameFilter(filters.at(request.filterIndex - 1));
        if (!request.fileName.isEmpty())
            dialog.selectFile(request.fileName);
        FileDialogResult result;
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return result;
        result.accepted = true;
        result.fileName = dialog.selectedFiles().constFirst();
        result.filterIndex = int(filters.indexOf(dialog.selectedNameFilter())) + 1;
        return result;
    }

    bool printDialog(MessageKind kind, PrintOptions& options) override {
        QPrinter printer;
        if (!options.printerName.isEmpty())
            printer.setPrinterName(options.printerName);
        printer.setCopyCount(options.copies);
        printer.setPageOrientation(options.landscape ? QPageLayout::Landscape
                                                     : QPageLayout::Portrait);
        if (kind == MessageKind::PrinterSetup) {
            QPageSetupDialog dialog(&printer, QApplication::activeWindow());
            if (dialog.exec() != QDialog::Accepted)
                return false;
        } else {
            QPrintDialog dialog(&printer, QApplication::activeWindow());
            dialog.setMinMax(options.minPage, options.maxPage);
            dialog.setFromTo(options.fromPage, options.toPage);
            dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
            if (dialog.exec() != QDialog::Accepted)
                return false;
            options.allPages = printer.printRange() != QPrinter::PageRange;
            options.fromPage = printer.fromPage() > 0 ? printer.fromPage() : options.minPage;
            options.toPage = printer.toPage() > 0 ? printer.toPage() : options.maxPage;
        }
        options.printerName = printer.printerName();
        options.copies = printer.copyCount();
        options.landscape = printer.pageLayout().orientation() == QPageLayout::Landscape;
        return true;
    }

    int choose(const QString& title, const QString& text, const QStringList& buttons) override {
        QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton,
                        QApplication::activeWindow());
        QList<QAbstractButton*> made;
        for (const QString& caption : buttons)
            made << box.addButton(caption, QMessageBox::AcceptRole);
        if (!made.isEmpty()) {
            box.setDefaultButton(qobject_cast<QPushButton*>(made.constFirst()));
            box.setEscapeButton(made.constLast());
        }
        box.exec();
        return int(made.indexOf(box.clickedButton()));
    }

private:
    static QMessageBox::Icon iconOf(MessageKind kind) {
        switch (kind) {
        case MessageKind::Confirm:
            return QMessageBox::Question;
        case MessageKind::Information:
            return QMessageBox::Information;
        case MessageKind::Error:
            return QMessageBox::Critical;
        case MessageKind::Notice:
        case MessageKind::OpenFile:
        case MessageKind::SaveFile:
        case MessageKind::Print:
        case MessageKind::PrinterSetup:
        case MessageKind::Choice:
        case MessageKind::ChooseDirectory:
            break;
        }
        return QMessageBox::NoIcon;
    }
};

class QtPrintingSystem : public PrintingSystem {
public:
    QStringList printers() const override { return QPrinterInfo::availablePrinterNames(); }
    QString defaultPrinter() const override { return QPrinterInfo::defaultPrinterName(); }
};

class DesktopBrowser : public Browser {
public:
    void open(const QUrl& url) override { QDesktopServices::openUrl(url); }
};

void showBusy() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void restoreCursor() {
    QApplication::restoreOverrideCursor();
}

} // namespace

namespace QtPlatform {

QString qtFilter(const QString& filter) {
    const QStringList parts = filter.split(u'|');
    QStringList out;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& description = parts.at(i);
        QString patterns = parts.at(i + 1);
        patterns.replace(u';', u' ');
        // "Odolog Report file(*.QRP)" already names its pattern as Qt reads one:
        // it stands as written, instead of showing the pattern twice
        const QString named = u'(' + patterns + u')';
        if (description.endsWith(named))
            out << description;
        else
            out << QStringLiteral("%1 (%2)").arg(description, patterns);
    }
    return out.join(QStringLiteral(";;"));
}

void install() {
    static QtMessageBackend messages;
    static QtPrintingSystem printing;
    static DesktopBrowser browser;
    Messages::setBackend(&messages);
    PrintingSystem::setInstance(&printing);
    Browser::setInstance(&browser);
    BusyCursor::setHooks(&showBusy, &restoreCursor);
}

} // namespace QtPlatform
