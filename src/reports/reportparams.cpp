#include "reports/reportparams.h"

#include "dialogs/DialogFrame.h"
#include "platform/BusyCursor.h"
#include "platform/Clock.h"
#include "platform/Guarded.h"
#include "records/OdologData.h"
#include "reports/engine/TQRLabel.h"
#include "reports/engine/ui/ReportPreview.h"
#include "reports/qrtaskall.h"
#include "reports/qrtaskcurrent.h"
#include "reports/ReportDialogParts.h"
#include "storage/Field.h"
#include "storage/Query.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QToolButton>

namespace {

using namespace ReportDialogParts;

namespace Text {
const QString caption = QStringLiteral("Run the Tasks Report");
const QString time = QStringLiteral("Time");
const QString miles = QStringLiteral("Miles/KM's");
const QString runReport = QStringLiteral("Run Master Task List Report");
const QString showAllTasks = QStringLiteral("Show All Tasks");
const QString allTasksTitle = QStringLiteral("For All Tasks");
const QString tasksTitle = QStringLiteral("For Tasks ");
// The names of controls without a caption of their own.
const QString choicesName = QStringLiteral("Tasks to report on");
const QString unitName = QStringLiteral("Due within a time or a distance");
} // namespace Text

// The choice lists and the thresholds their entries set, by position; the first
// entry of each leaves the thresholds as they are. A month counts as 30 days
// and a year as 360.
struct Choice {
    std::u16string_view text;
    int threshold;
};

// clang-format off
constexpr Choice TimeChoices[] = {
    {u"Show All Tasks", 0},
    {u"Due in 1 week", 7},
    {u"Due in 2 weeks", 14},
    {u"Due in 1 month", 30},
    {u"Due in 2 months", 60},
    {u"Due in 3 months", 90},
    {u"Due in 6 months", 180},
    {u"Due in 1 year", 360},
};

constexpr Choice DistanceChoices[] = {
    {u"Show All Tasks", 0},
    {u"Due in 100 miles/km", 100},
    {u"Due in 200 miles/km", 200},
    {u"Due in 300 miles/km", 300},
    {u"Due in 1000 miles/km", 1000},
    {u"Due in 2000 miles/km", 2000},
    {u"Due in 3000 miles/km", 3000},
    {u"Due in 5000 miles/km", 5000},
    {u"Due in 7500 miles/km", 7500},
    {u"Due in 10000 miles/km", 10000},
    {u"Due in 20000 miles/km", 20000},
    {u"Due in 30000 miles/km", 30000},
    {u"Due in 50000 miles/km", 50000},
};
// clang-format on

QString text(std::u16string_view s) {
    return QStringView(s.data(), qsizetype(s.size())).toString();
}

template <size_t N> QStringList texts(const Choice (&choices)[N]) {
    QStringList list;
    for (const Choice& c : choices)
        list << text(c.text);
    return list;
}

// The task query's SQL, line by line; the blanks that end some lines keep the
// words apart when the lines are joined. The first three lines are those of
// every variant.
// clang-format off
constexpr std::u16string_view SelectLines[] = {
    u"select taskname, autoid, taskid, taskdetails, ",
    u"taskcompletedeverymileage, taskcompletedeverytime, ",
    u"lastcompletedmileage, lastcompleteddate, (LastCompletedDate + (TaskCompletedEveryTime * 30)) DueDate, ((LastCompletedMileage + TaskCompletedEveryMileage)) DueMiles ",
};

constexpr std::u16string_view AllTasksLines[] = {
    u"from task_12 where autoid = :autoid",
};

constexpr std::u16string_view TimeLines[] = {
    u"from task_12 where autoid = :autoid ",
    u"and ((LastCompletedDate + (TaskCompletedEveryTime * 30)) - :now) <= :ToDoTime ",
    u"and taskcompletedeverytime > 0",
};

constexpr std::u16string_view DistanceLines[] = {
    u"from task_12 where autoid = :autoid ",
    u"and ((LastCompletedMileage + TaskCompletedEveryMileage) - :currentmileage) <= :ToDoMiles ",
    u"and lastcompletedmileage > 0 and taskcompletedeverymileage > 0",
};
// clang-format on

// The dialog's client area and its controls, in pixels.
constexpr QSize ClientSize(387, 191);
constexpr QRect UnitBox(1, 0, 385, 64);
constexpr QRect ScopeBox(1, 64, 385, 64);
constexpr QRect TimeButton(8, 16, 49, 17);
constexpr QRect MilesButton(8, 40, 73, 17);
constexpr QPoint ChoicesAt(95, 22);
constexpr int ChoicesWidth = 226;
constexpr QRect RunButton(84, 140, 219, 40);

// The choice box: it tells the dialog just before its list drops down.
class ToDoChoicesBox : public QComboBox {
public:
    using QComboBox::QComboBox;
    std::function<void()> dropDown;
    void showPopup() override {
        if (dropDown)
            guarded([this] { dropDown(); });
        QComboBox::showPopup();
    }
};

} // namespace

TfrmReportParams::TfrmReportParams(OdologData& odologData, CurrentReport current, AllReport all,
                                   QWidget* parent)
    : QDialog(parent, DialogFrame::FixedDialog)
    , preview(&previewReport)
    , m_data(odologData)
    , m_current(std::move(current))
    , m_all(std::move(all)) {
    setObjectName(QStringLiteral("frmReportParams"));
    setWindowTitle(Text::caption);
    setAccessibleName(Text::caption);
    setFont(arial8());
    setFixedSize(ClientSize);

    grpbxUnit = groupBox(this, QStringLiteral("grpbxUnit"), Text::unitName, UnitBox);
    radbtnTime = radioButton(grpbxUnit, QStringLiteral("radbtnTime"), Text::time, TimeButton);
    radbtnMiles = radioButton(grpbxUnit, QStringLiteral("radbtnMiles"), Text::miles, MilesButton);
    radbtnTime->setChecked(true);

    auto* choices = new ToDoChoicesBox(grpbxUnit);
    choices->dropDown = [this] { cmbboxToDoChoicesDropDown(); };
    cmbboxToDoChoices = choices;
    cmbboxToDoChoices->setObjectName(QStringLiteral("cmbboxToDoChoices"));
    cmbboxToDoChoices->setAccessibleName(Text::choicesName);
    cmbboxToDoChoices->setEditable(true);
    // what is typed stays in the box: it is neither completed nor added to the list
    cmbboxToDoChoices->setInsertPolicy(QComboBox::NoInsert);
    cmbboxToDoChoices->setCompleter(nullptr);
    cmbboxToDoChoices->setMaxVisibleItems(int(std::size(DistanceChoices)));
    cmbboxToDoChoices->move(ChoicesAt);
    cmbboxToDoChoices->resize(ChoicesWidth, cmbboxToDoChoices->sizeHint().height());
    {
        const QSignalBlocker quiet(cmbboxToDoChoices);
        cmbboxToDoChoices->addItems(texts(TimeChoices));
    }
    setChoiceText(Text::showAllTasks);

    const ScopeChoice scope = scopeChoice(this, ScopeBox);
    grpbxScope = scope.box;
    radbtnCurrentRec = scope.currentRec;
    radbtnAllRecs = scope.allRecs;
    lblCurrentAuto = scope.currentAuto;

    spdbtnRunReport = runReportButton(this, Text::runReport, RunButton);

    // a unit button that becomes checked, by click or by arrow key
    for (QRadioButton* unit : {radbtnTime, radbtnMiles}) {
        connectGuarded(unit, &QRadioButton::toggled, this, [this](bool checked) {
            if (checked)
                radbtnTimeClick();
        });
    }
    // an entry chosen from the list or with the arrow keys on the closed box
    connectGuarded(cmbboxToDoChoices, &QComboBox::currentIndexChanged, this,
                   [this](int index) { cmbboxToDoChoicesChange(index); });
    // a text typed: no entry is chosen
    connectGuarded(cmbboxToDoChoices->lineEdit(), &QLineEdit::textEdited, this,
                   [this] { cmbboxToDoChoicesChange(-1); });
    connectGuarded(spdbtnRunReport, &QToolButton::clicked, this,
                   [this] { expbtnRunReportClick(); });

    DialogFrame::centreOnScreen(this, ClientSize + DialogFrame::FrameAllowance);
}

TfrmReportParams::~TfrmReportParams() = default;

void TfrmReportParams::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous())
        guarded([this] { FormShow(); });
}

void TfrmReportParams::setChoiceText(const QString& choice) {
    const QSignalBlocker quiet(cmbboxToDoChoices);
    cmbboxToDoChoices->setCurrentIndex(cmbboxToDoChoices->findText(choice, Qt::MatchExactly));
    cmbboxToDoChoices->setEditText(choice);
}

void TfrmReportParams::FormShow() {
    showCurrentAuto(*lblCurrentAuto, m_data.tblAuto);
    setChoiceText(Text::showAllTasks);
}

void TfrmReportParams::radbtnTimeClick() {
    setChoiceText(Text::showAllTasks);
    cmbboxToDoChoices->setFocus();
}

void TfrmReportParams::cmbboxToDoChoicesDropDown() {
    const QString typed = cmbboxToDoChoices->currentText();
    const QSignalBlocker quiet(cmbboxToDoChoices);
    cmbboxToDoChoices->clear();
    cmbboxToDoChoices->addItems(radbtnTime->isChecked() ? texts(TimeChoices)
                                                        : texts(DistanceChoices));
    cmbboxToDoChoices->setCurrentIndex(cmbboxToDoChoices->findText(typed, Qt::MatchExactly));
    cmbboxToDoChoices->setEditText(typed);
}

void TfrmReportParams::cmbboxToDoChoicesChange(int position) {
    if (cmbboxToDoChoices->currentText() == Text::showAllTasks)
        return;
    if (radbtnTime->isChecked()) {
        if (position >= 1 && position < int(std::size(TimeChoices)))
            dayThreshold = TimeChoices[position].threshold;
    } else if (position >= 1 && position < int(std::size(DistanceChoices))) {
        distanceThreshold = DistanceChoices[position].threshold;
    }
}

void TfrmReportParams::prepareTaskQuery(Query& query, Variant variant,
                                        std::optional<double> mileage) const {
    query.close();
    query.clearSql();
    for (std::u16string_view line : SelectLines)
        query.addSql(text(line));
    switch (variant) {
    case Variant::AllTasks:
        for (std::u16string_view line : AllTasksLines)
            query.addSql(text(line));
        break;
    case Variant::Time:
        for (std::u16string_view line : TimeLines)
            query.addSql(text(line));
        // only the day counts
        query.setParam(QStringLiteral("now"), Clock::today());
        query.setParam(QStringLiteral("ToDoTime"), double(dayThreshold));
        break;
    case Variant::Distance:
        for (std::u16string_view line : DistanceLines)
            query.addSql(text(line));
        if (mileage)
            query.setParam(QStringLiteral("currentmileage"), *mileage);
        query.setParam(QStringLiteral("ToDoMiles"), double(distanceThreshold));
        break;
    }
}

void TfrmReportParams::expbtnRunReportClick() {
    TQRReport* report = nullptr;
    {
        const BusyCursor busy;
        const QString choice = cmbboxToDoChoices->currentText();
        const Variant variant = choice == Text::showAllTasks ? Variant::AllTasks
                                : radbtnTime->isChecked()    ? Variant::Time
                                                             : Variant::Distance;
        const QString title =
            variant == Variant::AllTasks ? Text::allTasksTitle : Text::tasksTitle + choice;
        if (radbtnCurrentRec->isChecked()) {
            TfrmQRTaskCurrent& window = m_current();
            window.qrlblReportType->setCaption(title);
            const double reading =
                m_data.tblAuto.field(QStringLiteral("CurrentMilage"))->asNumber();
            prepareTaskQuery(window.qryTaskCurrent, variant, reading);
            window.qryTaskCurrent.open();
            report = &window.qrTaskCurrent;
        } else {
            TfrmQRTaskAll& window = m_all();
            // the vehicles as they are now, those added or changed since the last run included
            window.qryTaskAllAutos.close();
            window.qryTaskAllAutos.open();
            window.qrlblReportType->setCaption(title);
            // each vehicle's tasks are compared with that vehicle's own reading,
            // which the query takes from the vehicle row it is linked to
            prepareTaskQuery(window.qryTaskAll, variant, std::nullopt);
            window.qryTaskAll.open();
            report = &window.qrTaskAll;
        }
    }
    if (preview)
        preview(*report);
    accept();
}
