#include "dialogs/csvimport.h"

#include "dialogs/CsvLocaleChoice.h"
#include "platform/BusyCursor.h"
#include "platform/DateText.h"
#include "platform/Guarded.h"
#include "platform/Locale.h"
#include "platform/Messages.h"
#include "platform/NumberText.h"
#include "records/OdologData.h"
#include "storage/Schema.h"

#include <cmath>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
namespace Text {
const QString caption = QStringLiteral("Import from CSV");
const QString preview = QStringLiteral("Preview");
const QString problems = QStringLiteral("Problems");
const QString importButton = QStringLiteral("Import");
const QString chooseTitle = QStringLiteral("Import from CSV: choose a directory");
const QString notRead = QStringLiteral("Choose the directory that holds the files.");
const QString absent = QStringLiteral("%1 (not there)");
const QString rows = QStringLiteral("%1 (%2)");
const QString noProblems = QStringLiteral("Every row can be read.");
const QString someProblems =
    QStringLiteral("%1 problem(s): nothing will be imported until they are mended.");
const QString noFiles = QStringLiteral("The directory '%1' holds none of the files %2.");
const QString refused = QStringLiteral("Nothing was imported. These rows cannot be read:\n\n%1");
const QString more = QStringLiteral("\n\u2026 and %1 more.");
const QString confirmKeep =
    QStringLiteral("Import %1 from '%2'? The data directory is empty: the vehicles keep their "
                   "numbers.");
const QString confirmAdd =
    QStringLiteral("Import %1 from '%2'? They are added to the rows there: the vehicles get new "
                   "numbers and their tasks, repairs and fuel entries follow them.");
const QString counts = QStringLiteral("%1 vehicles, %2 tasks, %3 repairs, %4 fuel entries and %5 "
                                      "master tasks");
const QString done = QStringLiteral("Imported %1.");
const QString known = QStringLiteral(" %1 master task name(s) were in the list already.");
const QString yes = QStringLiteral("Yes");
const QString no = QStringLiteral("No");
} // namespace Text

const QColor BadRow(255, 220, 220);

} // namespace

CsvImportDialog::CsvImportDialog(OdologData& records, QWidget* parent)
    : QDialog(parent)
    , m_data(records) {
    setObjectName(QStringLiteral("CsvImportDialog"));
    setWindowTitle(Text::caption);
    auto* layout = new QVBoxLayout(this);

    const CsvDialogParts::DirectoryRow directoryRow = CsvDialogParts::addDirectoryRow(this, layout);
    edtDirectory = directoryRow.edit;
    btnBrowse = directoryRow.browse;

    localeChoice = new CsvLocaleChoice(this);
    localeChoice->setLocale(CsvLocale::suggestedFor(Locale::current()));
    layout->addWidget(localeChoice);

    layout->addWidget(new QLabel(Text::preview, this));
    tabPreview = new QTabWidget(this);
    tabPreview->setObjectName(QStringLiteral("tabPreview"));
    tabPreview->setAccessibleName(Text::preview);
    for (const CsvTables::File& f : CsvTables::files()) {
        auto* grid = new QTableWidget(tabPreview);
        grid->setObjectName(QStringLiteral("grd_") + f.table->name);
        grid->setAccessibleName(f.fileName);
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grid->setWordWrap(false);
        grdPreview << grid;
        tabPreview->addTab(grid, f.fileName);
    }
    layout->addWidget(tabPreview, 3);

    lblProblems = new QLabel(Text::notRead, this);
    lblProblems->setObjectName(QStringLiteral("lblProblems"));
    layout->addWidget(lblProblems);
    lstProblems = new QListWidget(this);
    lstProblems->setObjectName(QStringLiteral("lstProblems"));
    lstProblems->setAccessibleName(Text::problems);
    lblProblems->setBuddy(lstProblems);
    layout->addWidget(lstProblems, 1);

    const CsvDialogParts::Buttons buttons =
        CsvDialogParts::addButtons(this, layout, Text::importButton, QStringLiteral("btnImport"));
    btnImport = buttons.action;
    btnImport->setEnabled(false);
    btnClose = buttons.close;

    connectGuarded(btnBrowse, &QPushButton::clicked, this, [this] { btnBrowseClick(); });
    connectGuarded(btnImport, &QPushButton::clicked, this, [this] { btnImportClick(); });
    connectGuarded(localeChoice, &CsvLocaleChoice::localeChanged, this, [this] { readFiles(); });
    connectGuarded(edtDirectory, &QLineEdit::editingFinished, this, [this] { readFiles(); });
    edtDirectory->installEventFilter(this);
    resize(820, 600);
}

CsvImportDialog::~CsvImportDialog() = default;

QString CsvImportDialog::directory() const {
    const QString text = edtDirectory->text().trimmed();
    return text.isEmpty() ? QString() : QDir::cleanPath(text);
}

void CsvImportDialog::setDirectory(const QString& dir) {
    edtDirectory->setText(QDir::toNativeSeparators(dir));
    readFiles();
}

void CsvImportDialog::btnBrowseClick() {
    FileDialogRequest request;
    request.title = Text::chooseTitle;
    request.directory = directory().isEmpty() ? QDir::homePath() : directory();
    const FileDialogResult chosen = Messages::chooseDirectory(request);
    if (chosen.accepted)
        setDirectory(chosen.fileName);
}

void CsvImportDialog::readFiles() {
    m_import.reset();
    if (!directory().isEmpty() && QFileInfo(directory()).isDir()) {
        BusyCursor busy;
        auto import = std::make_unique<CsvImport>(localeChoice->locale());
        import->readDirectory(directory());
        m_import = std::move(import);
    }
    showPreview();
}

QString CsvImportDialog::previewText(const FieldDef& field, const QVariant& value) {
    if (!value.isValid())
        return {};
    switch (field.type) {
    case FieldType::Text:
    case FieldType::Memo:
        return value.toString()
            .replace(QStringLiteral("\r\n"), QStringLiteral("\u21b5"))
            .replace(u'\n', u'\u21b5');
    case FieldType::Date: {
        // spelt out, so that a day and a month taken the wrong way round show
        const double day = value.toDouble();
        QString text = DateText::format(std::floor(day), QStringLiteral("d MMMM yyyy"));
        if (day != std::floor(day))
            text += u' ' + DateText::formatTime(day, QStringLiteral("HH:mm:ss"));
        return text;
    }
    case FieldType::Logical:
        return value.toLongLong() ? Text::yes : Text::no;
    case FieldType::AutoInc:
    case FieldType::Integer:
    case FieldType::Number:
    case FieldType::Money:
        return NumberText::general(value.toDouble());
    }
    return value.toString();
}

void CsvImportDialog::showPreview() {
    lstProblems->clear();
    for (qsizetype i = 0; i < CsvTables::files().size(); ++i) {
        const CsvTables::File& f = CsvTables::files().at(i);
        QTableWidget* grid = grdPreview.at(i);
        grid->clear();
        grid->setRowCount(0);
        grid->setColumnCount(0);
        if (!m_import || !m_import->table(*f.table).present) {
            tabPreview->setTabText(int(i), m_import ? Text::absent.arg(f.fileName) : f.fileName);
            continue;
        }
        const CsvImport::Table& t = m_import->table(*f.table);
        tabPreview->setTabText(int(i), Text::rows.arg(f.fileName).arg(t.rowCount()));
        // the columns as the file has them, each shown as its field reads it
        QList<int> fields;
        for (const QString& name : t.header) {
            int found = -1;
            for (qsizetype k = 0; k < t.fields.size(); ++k) {
                if (t.fields[k].name.compare(name, Qt::CaseInsensitive) == 0)
                    found = int(k);
            }
            fields << found;
        }
        grid->setColumnCount(int(fields.size()));
        grid->setHorizontalHeaderLabels(t.header);
        const int shown = std::min(t.rowCount(), PreviewRows);
        grid->setRowCount(shown);
        QStringList lines;
        for (int r = 0; r < shown; ++r) {
            lines << QString::number(t.lines[size_t(r)]);
            const QString bad = t.badRows.value(r);
            for (qsizetype c = 0; c < fields.size(); ++c) {
                auto* item = new QTableWidgetItem;
                if (fields[c] >= 0)
                    item->setText(
                        previewText(t.fields[fields[c]], m_import->value(*f.table, r, fields[c])));
                if (!bad.isEmpty()) {
                    item->setBackground(BadRow);
                    item->setToolTip(bad);
                }
                grid->setItem(r, int(c), item);
            }
        }
        grid->setVerticalHeaderLabels(lines);
        grid->resizeColumnsToContents();
    }
    if (!m_import) {
        lblProblems->setText(Text::notRead);
        btnImport->setEnabled(false);
        return;
    }
    const QList<CsvProblem>& problems = m_import->problems();
    for (qsizetype i = 0; i < problems.size() && i < ProblemsListed; ++i)
        lstProblems->addItem(problems[i].text());
    if (problems.size() > ProblemsListed)
        lstProblems->addItem(Text::more.trimmed().arg(problems.size() - ProblemsListed));
    if (!anyFilePresent()) {
        lblProblems->setText(Text::noFiles.arg(directory(), fileNames()));
        btnImport->setEnabled(false);
        return;
    }
    lblProblems->setText(m_import->isOk() ? Text::noProblems
                                          : Text::someProblems.arg(m_import->problems().size()));
    btnImport->setEnabled(true);
}

bool CsvImportDialog::anyFilePresent() const {
    for (const CsvTables::File& f : CsvTables::files()) {
        if (m_import->table(*f.table).present)
            return true;
    }
    return false;
}

QString CsvImportDialog::fileNames() {
    QStringList names;
    for (const CsvTables::File& f : CsvTables::files())
        names << f.fileName;
    return names.join(QStringLiteral(", "));
}

// Enter in the directory box reads the files for the preview; it does not
// import them straight away through the dialog's default button.
bool CsvImportDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edtDirectory && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            guarded([this] { readFiles(); });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CsvImportDialog::btnImportClick() {
    // the files as they are now
    readFiles();
    if (!m_import)
        return;
    if (!anyFilePresent()) {
        Messages::notice(Text::noFiles.arg(directory(), fileNames()));
        return;
    }
    if (!m_import->isOk()) {
        QStringList lines;
        const QList<CsvProblem>& problems = m_import->problems();
        for (qsizetype i = 0; i < problems.size() && i < ProblemsInBox; ++i)
            lines << problems[i].text();
        QString text = Text::refused.arg(lines.join(u'\n'));
        if (problems.size() > ProblemsInBox)
            text += Text::more.arg(problems.size() - ProblemsInBox);
        Messages::error(text);
        return;
    }
    QList<int> rowCounts;
    for (const CsvTables::File& f : CsvTables::files())
        rowCounts << m_import->table(*f.table).rowCount();
    const auto countText = [](const QList<int>& n) {
        return Text::counts.arg(n[0]).arg(n[1]).arg(n[2]).arg(n[3]).arg(n[4]);
    };
    Database& db = m_data.database();
    const QString question = CsvImport::keepsKeys(db) ? Text::confirmKeep : Text::confirmAdd;
    if (!Messages::confirm(question.arg(countText(rowCounts), directory())))
        return;

    // a row being entered cannot stay open across the import
    Table* tables[] = {&m_data.tblTask, &m_data.tblRepair, &m_data.tblMPG, &m_data.tblMasterTask,
                       &m_data.tblAuto};
    for (Table* table : tables)
        table->checkBrowseMode();
    CsvImport::Result result;
    {
        BusyCursor busy;
        result = m_import->apply(db);
        // read again: the vehicles first, the rows linked to the current one follow
        m_data.tblAuto.refresh();
        m_data.tblTask.refresh();
        m_data.tblRepair.refresh();
        m_data.tblMPG.refresh();
        m_data.tblMasterTask.refresh();
    }
    QString text = Text::done.arg(countText(result.rows));
    if (result.masterNamesKnown > 0)
        text += Text::known.arg(result.masterNamesKnown);
    Messages::notice(text);
    accept();
}
