#pragma once

#include "records/CsvTables.h"

#include <QWidget>

class QComboBox;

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
