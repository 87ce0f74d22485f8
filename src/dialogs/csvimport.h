#pragma once

#include "records/CsvTables.h"

#include <memory>
#include <QDialog>

class CsvLocaleChoice;
class OdologData;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTableWidget;

// "Import from CSV": reads the five files of a directory (those that are
// there) in the locale chosen here, shows the first rows of each as they will
// be read and every row that cannot be, and imports them all or none.
//
// The files are read again whenever the directory or the locale changes, and
// once more when Import is pressed. With a problem left, Import lists the
// problems in the error box and writes nothing. After an import the data
// object's tables are read again, so that the windows show the new rows.
class CsvImportDialog : public QDialog {
    Q_OBJECT
public:
    explicit CsvImportDialog(OdologData& data, QWidget* parent = nullptr);
    ~CsvImportDialog() override;

    // Rows shown in each file's preview.
    static constexpr int PreviewRows = 20;
    // Problems named in the error box and in the list; the rest are counted.
    static constexpr int ProblemsInBox = 25;
    static constexpr int ProblemsListed = 1000;

    QLineEdit* edtDirectory = nullptr;
    QPushButton* btnBrowse = nullptr;
    CsvLocaleChoice* localeChoice = nullptr;
    QTabWidget* tabPreview = nullptr;
    // One per file, in the order of CsvTables::files().
    QList<QTableWidget*> grdPreview;
    QLabel* lblProblems = nullptr;
    QListWidget* lstProblems = nullptr;
    QPushButton* btnImport = nullptr;
    QPushButton* btnClose = nullptr;

    // Makes `directory` the one read, as choosing it does.
    void setDirectory(const QString& directory);

    // The handlers; each may throw, the buttons run them through the error guard.
    void btnBrowseClick();
    void btnImportClick();

    // The last reading of the files; empty before a directory is chosen.
    const CsvImport* reading() const { return m_import.get(); }

    // The text a value read from a file is shown with in the preview.
    static QString previewText(const FieldDef& field, const QVariant& value);

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void readFiles();
    void showPreview();
    bool anyFilePresent() const;
    static QString fileNames();
    QString directory() const;

    OdologData& m_data;
    std::unique_ptr<CsvImport> m_import;
};
