#pragma once

#include "records/CsvTables.h"

#include <QDialog>

class CsvLocaleChoice;
class OdologData;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// "Export to CSV": the five tables into five files of a directory the user
// chooses, in the locale chosen here; the example shows the first fuel entry
// (or a made-up one when there is none) as it will be written.
class CsvExportDialog : public QDialog {
    Q_OBJECT
public:
    explicit CsvExportDialog(OdologData& data, QWidget* parent = nullptr);

    CsvLocaleChoice* localeChoice = nullptr;
    QPlainTextEdit* txtExample = nullptr;
    QLineEdit* edtDirectory = nullptr;
    QPushButton* btnBrowse = nullptr;
    QPushButton* btnExport = nullptr;
    QPushButton* btnClose = nullptr;

    // The handlers; each may throw, the buttons run them through the error guard.
    void btnBrowseClick();
    // Asks for a directory when none is given, asks before replacing files
    // of the same names, writes the five files and says what was written.
    void btnExportClick();

    // The example as it is shown: the header and one row of fuel.csv.
    QString exampleText() const;

private:
    void showExample();

    OdologData& m_data;
};
