#pragma once

#include "records/CsvTables.h"

#include <QWidget>

class QBoxLayout;
class QComboBox;
class QLineEdit;
class QPushButton;

// The two choices of a CSV file's locale, shared by the export and import
// dialogs: the decimal separator (which also decides the field separator)
// and the date format.
class CsvLocaleChoice : public QWidget {
    Q_OBJECT
public:
    explicit CsvLocaleChoice(QWidget* parent = nullptr);

    CsvLocale locale() const;
    void setLocale(const CsvLocale& locale);

    QComboBox* cmbDecimal = nullptr;
    QComboBox* cmbDateFormat = nullptr;

Q_SIGNALS:
    void localeChanged();
};

// The rest the two CSV dialogs share: the directory row ("Directory:", its
// box and "Browse…") and the row of the dialog's action button and "Close".
namespace CsvDialogParts {
struct DirectoryRow {
    QLineEdit* edit;
    QPushButton* browse;
};
DirectoryRow addDirectoryRow(QWidget* dialog, QBoxLayout* layout);

struct Buttons {
    QPushButton* action;
    QPushButton* close; // rejects the dialog
};
Buttons addButtons(QWidget* dialog, QBoxLayout* layout, const QString& actionCaption,
                   const QString& actionName);
} // namespace CsvDialogParts
