#include "dialogs/DueExportDialog.h"

#include "platform/Clock.h"
#include "platform/Guarded.h"
#include "platform/Messages.h"
#include "platform/NumberText.h"
#include "records/DueCalendar.h"
#include "records/OdologData.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

namespace Text {
const QString caption = QStringLiteral("Export Due Dates");
const QString vehicle = QStringLiteral("&Vehicle:");
const QString vehicleName = QStringLiteral("Vehicle");
const QString allVehicles = QStringLiteral("All vehicles");
const QString exportButton = QStringLiteral("&Export");
const QString cancel = QStringLiteral("Cancel");
const QString filter = QStringLiteral("iCalendar Files (*.ics)|*.ics|All Files (*.*)|*.*");
const QString defaultName = QStringLiteral("odolog-due-dates.ics");
const QString written = QStringLiteral("%1 written to %2.");
const QString oneEvent = QStringLiteral("1 due date");
const QString events = QStringLiteral("%1 due dates");
} // namespace Text

} // namespace

DueExportDialog::DueExportDialog(OdologData& odologData, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint)
    , m_data(odologData) {
    setObjectName(QStringLiteral("dlgDueExport"));
    setWindowTitle(Text::caption);
    setAccessibleName(Text::caption);
    setFont(QFont(QStringLiteral("Arial"), 8));

    auto* column = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    cboVehicle = new QComboBox(this);
    cboVehicle->setObjectName(QStringLiteral("cboVehicle"));
    cboVehicle->setAccessibleName(Text::vehicleName);
    auto* label = new QLabel(Text::vehicle, this);
    label->setBuddy(cboVehicle);
    form->addRow(label, cboVehicle);
    column->addLayout(form);

    auto* buttons = new QDialogButtonBox(this);
    btnExport = buttons->addButton(Text::exportButton, QDialogButtonBox::AcceptRole);
    btnExport->setObjectName(QStringLiteral("btnExport"));
    btnExport->setAccessibleName(Text::exportButton);
    btnExport->setDefault(true);
    btnCancel = buttons->addButton(Text::cancel, QDialogButtonBox::RejectRole);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setAccessibleName(Text::cancel);
    column->addWidget(buttons);

    // the vehicles as their rows hold them; a vehicle not saved yet has no due dates
    const Table& autos = odologData.tblAuto;
    const int id = autos.field(QStringLiteral("AutoID"))->index();
    const int year = autos.field(QStringLiteral("AutoYear"))->index();
    const int make = autos.field(QStringLiteral("AutoMake"))->index();
    const int model = autos.field(QStringLiteral("AutoModel"))->index();
    cboVehicle->addItem(Text::allVehicles, QVariant());
    int current = 0;
    for (int row = 0; row < autos.rowCount(); ++row) {
        const QVariant key = autos.rowValue(row, id);
        if (key.isNull() || !key.isValid())
            continue;
        const QVariant y = autos.rowValue(row, year);
        QStringList name;
        if (!y.isNull() && y.isValid())
            name << NumberText::general(y.toDouble());
        name << autos.rowValue(row, make).toString() << autos.rowValue(row, model).toString();
        name.removeAll(QString());
        cboVehicle->addItem(name.join(u' '), key);
        if (row == autos.currentRow())
            current = cboVehicle->count() - 1;
    }
    cboVehicle->setCurrentIndex(current);

    connectGuarded(btnExport, &QPushButton::clicked, this, [this] { btnExportClick(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    setMinimumWidth(320);
}

QVariant DueExportDialog::chosenVehicle() const {
    return cboVehicle->currentData();
}

void DueExportDialog::btnExportClick() {
    FileDialogRequest request;
    request.title = Text::caption;
    request.filter = Text::filter;
    request.defaultExtension = QStringLiteral("ics");
    request.fileName = Text::defaultName;
    request.mustExist = false;
    const FileDialogResult chosen = Messages::saveFile(request);
    if (!chosen.accepted || chosen.fileName.isEmpty())
        return;
    const QList<DueCalendar::Event> events =
        DueCalendar::events(m_data.database(), chosenVehicle(), Clock::today());
    DueCalendar::save(chosen.fileName, DueCalendar::calendar(events, Clock::currentDateTime()));
    const QString count = events.size() == 1
                              ? Text::oneEvent
                              : Text::events.arg(NumberText::general(double(events.size())));
    Messages::notice(Text::written.arg(count, chosen.fileName));
    accept();
}
