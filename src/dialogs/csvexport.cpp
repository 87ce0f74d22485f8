#include "dialogs/csvexport.h"

#include "dialogs/CsvLocaleChoice.h"
#include "platform/BusyCursor.h"
#include "platform/Clock.h"
#include "platform/Guarded.h"
#include "platform/Locale.h"
#include "platform/Messages.h"
#include "records/OdologData.h"
#include "storage/Schema.h"

#include <cmath>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
namespace Text {
const QString caption = QStringLiteral("Export to CSV");
const QString example = QStringLiteral("Example (fuel.csv):");
const QString exportButton = QStringLiteral("Export");
const QString chooseTitle = QStringLiteral("Export to CSV: choose a directory");
const QString noDirectory = QStringLiteral("The directory '%1' does not exist.");
const QString replace = QStringLiteral("The directory '%1' holds %2 already. Replace them?");
const QString done = QStringLiteral("Exported %1 vehicles, %2 tasks, %3 repairs, %4 fuel entries "
                                    "and %5 master tasks to '%6'.");
} // namespace Text

// A made-up entry for an empty fuel table, dated today.
QByteArray madeUpExample(const CsvLocale& locale) {
    CsvWriter w(locale.fieldSeparator());
    for (const QString& name : CsvTables::headerOf(Schema::mpgTable()))
        w.field(name.toUtf8());
    w.endRecord();
    const double today = std::floor(Clock::today());
    const char d = locale.decimalSeparator;
    w.field("1");
    w.field(CsvText::date(today, locale));
    w.field(CsvText::number(312.5, d));
    w.field(CsvText::number(10.25, d));
    w.field(CsvText::number(29.99, d));
    w.field(CsvText::number(87, d));
    w.field(CsvText::number(29.99 / 10.25, d));
    w.field(CsvText::number(29.99 / 312.5, d));
    w.field(CsvText::number(312.5 / 10.25, d));
    w.endRecord();
    return w.data();
}

} // namespace

CsvExportDialog::CsvExportDialog(OdologData& records, QWidget* parent)
    : QDialog(parent)
    , m_data(records) {
    setObjectName(QStringLiteral("CsvExportDialog"));
    setWindowTitle(Text::caption);
    auto* layout = new QVBoxLayout(this);

    localeChoice = new CsvLocaleChoice(this);
    localeChoice->setLocale(CsvLocale::suggestedFor(Locale::current()));
    layout->addWidget(localeChoice);

    auto* exampleLabel = new QLabel(Text::example, this);
    layout->addWidget(exampleLabel);
    txtExample = new QPlainTextEdit(this);
    txtExample->setObjectName(QStringLiteral("txtExample"));
    txtExample->setAccessibleName(Text::example);
    txtExample->setReadOnly(true);
    txtExample->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtExample->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    txtExample->setFixedHeight(txtExample->fontMetrics().lineSpacing() * 4);
    exampleLabel->setBuddy(txtExample);
    layout->addWidget(txtExample);

    const CsvDialogParts::DirectoryRow directoryRow = CsvDialogParts::addDirectoryRow(this, layout);
    edtDirectory = directoryRow.edit;
    btnBrowse = directoryRow.browse;
    const CsvDialogParts::Buttons buttons =
        CsvDialogParts::addButtons(this, layout, Text::exportButton, QStringLiteral("btnExport"));
    btnExport = buttons.action;
    btnExport->setDefault(true);
    btnClose = buttons.close;

    connectGuarded(btnBrowse, &QPushButton::clicked, this, [this] { btnBrowseClick(); });
    connectGuarded(btnExport, &QPushButton::clicked, this, [this] { btnExportClick(); });
    connectGuarded(localeChoice, &CsvLocaleChoice::localeChanged, this, [this] { showExample(); });
    guarded([this] { showExample(); });
    resize(800, sizeHint().height());
}

QString CsvExportDialog::exampleText() const {
    return txtExample->toPlainText();
}

void CsvExportDialog::showExample() {
    const CsvLocale l = localeChoice->locale();
    QByteArray text = CsvTables::exportTable(m_data.database(), Schema::mpgTable(), l, 1);
    if (text.count("\r\n") < 2)
        text = madeUpExample(l);
    txtExample->setPlainText(
        QString::fromUtf8(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void CsvExportDialog::btnBrowseClick() {
    FileDialogRequest request;
    request.title = Text::chooseTitle;
    request.directory = edtDirectory->text().isEmpty() ? QDir::homePath() : edtDirectory->text();
    const FileDialogResult chosen = Messages::chooseDirectory(request);
    if (chosen.accepted)
        edtDirectory->setText(QDir::toNativeSeparators(chosen.fileName));
}

void CsvExportDialog::btnExportClick() {
    if (edtDirectory->text().trimmed().isEmpty()) {
        btnBrowseClick();
        if (edtDirectory->text().trimmed().isEmpty())
            return;
    }
    const QString directory = QDir::cleanPath(edtDirectory->text().trimmed());
    if (!QFileInfo(directory).isDir()) {
        Messages::notice(Text::noDirectory.arg(directory));
        return;
    }
    QStringList present;
    for (const CsvTables::File& f : CsvTables::files()) {
        if (QFileInfo::exists(QDir(directory).filePath(f.fileName)))
            present << f.fileName;
    }
    if (!present.isEmpty() &&
        !Messages::confirm(Text::replace.arg(directory, present.join(QStringLiteral(", ")))))
        return;
    CsvTables::ExportCounts counts;
    {
        BusyCursor busy;
        counts = CsvTables::exportTo(m_data.database(), directory, localeChoice->locale());
    }
    Messages::notice(Text::done.arg(counts.rows[0])
                         .arg(counts.rows[1])
                         .arg(counts.rows[2])
                         .arg(counts.rows[3])
                         .arg(counts.rows[4])
                         .arg(directory));
    accept();
}
