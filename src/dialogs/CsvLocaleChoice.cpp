#include "dialogs/CsvLocaleChoice.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
namespace Text {
const QString decimal = QStringLiteral("Decimal separator:");
const QString point = QStringLiteral("Point: 1234.5 (fields separated by commas)");
const QString comma = QStringLiteral("Comma: 1234,5 (fields separated by semicolons)");
const QString dateFormat = QStringLiteral("Date format:");
const QString directory = QStringLiteral("Directory:");
const QString browse = QStringLiteral("Browse\u2026");
const QString close = QStringLiteral("Close");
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

namespace CsvDialogParts {

DirectoryRow addDirectoryRow(QWidget* dialog, QBoxLayout* layout) {
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(Text::directory, dialog);
    auto* edit = new QLineEdit(dialog);
    edit->setObjectName(QStringLiteral("edtDirectory"));
    edit->setAccessibleName(Text::directory);
    label->setBuddy(edit);
    auto* browse = new QPushButton(Text::browse, dialog);
    browse->setObjectName(QStringLiteral("btnBrowse"));
    browse->setAccessibleName(Text::browse);
    row->addWidget(label);
    row->addWidget(edit, 1);
    row->addWidget(browse);
    layout->addLayout(row);
    return {edit, browse};
}

Buttons addButtons(QWidget* dialog, QBoxLayout* layout, const QString& actionCaption,
                   const QString& actionName) {
    auto* box = new QDialogButtonBox(dialog);
    QPushButton* action = box->addButton(actionCaption, QDialogButtonBox::AcceptRole);
    action->setObjectName(actionName);
    action->setAccessibleName(actionCaption);
    QPushButton* close = box->addButton(Text::close, QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("btnClose"));
    close->setAccessibleName(Text::close);
    layout->addWidget(box);
    if (auto* asDialog = qobject_cast<QDialog*>(dialog))
        QObject::connect(close, &QPushButton::clicked, asDialog, &QDialog::reject);
    return {action, close};
}

} // namespace CsvDialogParts
