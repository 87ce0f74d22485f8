#include "dialogs/CsvLocaleChoice.h"

#include <QComboBox>
#include <QFormLayout>

namespace {
namespace Text {
const QString decimal = QStringLiteral("Decimal separator:");
const QString point = QStringLiteral("Point: 1234.5 (fields separated by commas)");
const QString comma = QStringLiteral("Comma: 1234,5 (fields separated by semicolons)");
const QString dateFormat = QStringLiteral("Date format:");
} // namespace Text
} // namespace

CsvLocaleChoice::CsvLocaleChoice(QWidget* parent)
    : QWidget(parent) {
    auto* form = new QFormLayout(this);
    form->setContentsMargins(0, 0, 0, 0);
    cmbDecimal = new QComboBox(this);
    cmbDecimal->setObjectName(QStringLiteral("cmbDecimal"));
    cmbDecimal->setAccessibleName(Text::decimal);
    cmbDecimal->addItem(Text::point, QChar(u'.'));
    cmbDecimal->addItem(Text::comma, QChar(u','));
    form->addRow(Text::decimal, cmbDecimal);

    cmbDateFormat = new QComboBox(this);
    cmbDateFormat->setObjectName(QStringLiteral("cmbDateFormat"));
    cmbDateFormat->setAccessibleName(Text::dateFormat);
    for (const CsvLocale::DateFormat f : CsvLocale::dateFormats())
        cmbDateFormat->addItem(CsvLocale::patternOf(f), int(f));
    form->addRow(Text::dateFormat, cmbDateFormat);

    connect(cmbDecimal, &QComboBox::currentIndexChanged, this, &CsvLocaleChoice::localeChanged);
    connect(cmbDateFormat, &QComboBox::currentIndexChanged, this, &CsvLocaleChoice::localeChanged);
}

CsvLocale CsvLocaleChoice::locale() const {
    CsvLocale l;
    l.decimalSeparator = cmbDecimal->currentData().toChar() == u',' ? ',' : '.';
    l.dateFormat = CsvLocale::DateFormat(cmbDateFormat->currentData().toInt());
    return l;
}

void CsvLocaleChoice::setLocale(const CsvLocale& locale) {
    cmbDecimal->setCurrentIndex(locale.decimalSeparator == ',' ? 1 : 0);
    cmbDateFormat->setCurrentIndex(cmbDateFormat->findData(int(locale.dateFormat)));
}
