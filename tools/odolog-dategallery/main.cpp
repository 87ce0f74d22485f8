// odolog-dategallery: one window holding each date control with its defaults,
// on the system locale, to try them by hand. The data-aware date edit works on
// a small vehicle table in a temporary data directory; Save and Cancel post or
// cancel its row. Start with --popup to open the date edit's pop-up calendar
// right away, and with --date=2023-01-15 to show that day (for a screenshot).

#include "platform/Clock.h"
#include "platform/Messages.h"
#include "platform/ui/QtPlatform.h"
#include "storage/Database.h"
#include "storage/Schema.h"
#include "storage/Table.h"
#include "widgets/DtCal97.h"
#include "widgets/DtEdDB97.h"
#include "widgets/DtEdFT97.h"
#include "widgets/DtEdit97.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

namespace {

QString stateText(const DataSet& table, const Field* field) {
    QString state;
    switch (table.state()) {
    case DataSetState::Inactive:
        state = QStringLiteral("closed");
        break;
    case DataSetState::Browse:
        state = QStringLiteral("browse");
        break;
    case DataSetState::Edit:
        state = QStringLiteral("edit");
        break;
    case DataSetState::Insert:
        state = QStringLiteral("insert");
        break;
    }
    const QString value = field && !field->isNull() ? field->text() : QStringLiteral("empty");
    return QStringLiteral("Row: %1, field: %2").arg(state, value);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QtPlatform::install();

    QTemporaryDir dataDir;
    Database::createTables(dataDir.path());
    Database db(dataDir.path());
    db.exec(QStringLiteral("INSERT INTO auto_12 (AutoMake, AutoModel, AutoYear, CurrentMilage, "
                           "CurrentDate) VALUES ('Sample', 'Car', 1998, 10250, 35835)"));
    Table tblAuto(db, Schema::autoTable(), QStringLiteral("tblAuto"));
    DataSource dsAuto(&tblAuto);
    tblAuto.open();

    QWidget window;
    window.setWindowTitle(QStringLiteral("Odolog date controls"));
    auto* form = new QFormLayout(&window);
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignTop);

    auto* calendar = new TCalendar97;
    calendar->setAccessibleName(QStringLiteral("Calendar"));
    calendar->setTabStop(true);
    form->addRow(QStringLiteral("Month calendar"), calendar);

    auto* dbRow = new QWidget;
    auto* dbLayout = new QHBoxLayout(dbRow);
    dbLayout->setContentsMargins(0, 0, 0, 0);
    auto* dbEdit = new TDbDateEdit97;
    dbEdit->setAccessibleName(QStringLiteral("Data-aware date edit"));
    dbEdit->setFixedSize(121, std::max(22, dbEdit->sizeHint().height()));
    dbEdit->setDataSource(&dsAuto);
    dbEdit->setDataField(QStringLiteral("CurrentDate"));
    auto* save = new QPushButton(QStringLiteral("Save"));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"));
    auto* state = new QLabel;
    dbLayout->addWidget(dbEdit);
    dbLayout->addWidget(save);
    dbLayout->addWidget(cancel);
    dbLayout->addWidget(state);
    dbLayout->addStretch();
    form->addRow(QStringLiteral("Data-aware date edit"), dbRow);
    const Field* currentDate = tblAuto.findField(QStringLiteral("CurrentDate"));
    auto showState = [&] { state->setText(stateText(tblAuto, currentDate)); };
    const DataSource::Listening stateShown =
        dsAuto.listen([&](DataEvent, Field*) { QTimer::singleShot(0, state, showState); });
    QObject::connect(save, &QPushButton::clicked, &tblAuto, [&] {
        guarded([&] { tblAuto.post(); });
        showState();
    });
    QObject::connect(cancel, &QPushButton::clicked, &tblAuto, [&] {
        guarded([&] { tblAuto.cancel(); });
        showState();
    });
    showState();

    auto* range = new TDateFromTo97;
    range->setAccessibleName(QStringLiteral("Date range"));
    form->addRow(QStringLiteral("Date range"), range);

    auto* vertical = new TDateFromTo97;
    vertical->setAccessibleName(QStringLiteral("Date range (vertical)"));
    vertical->setPanelOrientation(TOrientation::oVertical);
    form->addRow(QStringLiteral("Date range, vertical"), vertical);

    auto* edit = new TDateEdit97;
    edit->setAccessibleName(QStringLiteral("Date edit"));
    edit->setFixedWidth(TDateFromTo97::editWidth);
    form->addRow(QStringLiteral("Date edit"), edit);

    const QString dateArgument = QStringLiteral("--date=");
    for (const QString& argument : app.arguments()) {
        if (argument.startsWith(dateArgument)) {
            const QDate date = QDate::fromString(argument.mid(dateArgument.size()), Qt::ISODate);
            if (date.isValid()) {
                calendar->setDate(Clock::fromDate(date));
                edit->setDate(Clock::fromDate(date));
            }
        }
    }

    window.show();
    calendar->setFocus();
    if (app.arguments().contains(QStringLiteral("--popup")))
        QTimer::singleShot(300, edit, [edit] {
            edit->setFocus();
            edit->clickPopupButton();
        });
    return app.exec();
}
