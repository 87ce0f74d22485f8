// The main window's record keeping: the record toolbar, the page rules, the
// deletions, the fuel-entry offer, the pick dialogs and the start-up scan.
#include "app/odologmain.h"
#include "app/PageControl.h"
#include "app/pages/AutoManagerPage.h"
#include "app/pages/PerformancePage.h"
#include "app/pages/RepairManagerPage.h"
#include "app/pages/TaskManagerPage.h"
#include "app/pages/ToDoListPage.h"
#include "dbaware/DbFieldFocus.h"
#include "dbaware/DbGrid.h"
#include "dialogs/calpick.h"
#include "dialogs/mastertask.h"
#include "platform/BusyCursor.h"
#include "platform/Clock.h"
#include "platform/Guarded.h"
#include "platform/OdologError.h"
#include "records/OdometerOffer.h"
#include "records/OverdueScan.h"

#include <QKeyEvent>
#include <QToolButton>

namespace {

QString text(const char16_t* s) {
    return QString::fromUtf16(s);
}

} // namespace

void TfrmOdolog::connectRecordKeeping() {
    OdologData& d = *m_data;
    connect(&d.ds_tblAuto, &DataSource::stateChange, this, &TfrmOdolog::ds_tblAutoStateChange);
    connect(&d.ds_tblTask, &DataSource::stateChange, this, &TfrmOdolog::ds_tblTaskStateChange);
    connect(&d.ds_tblRepair, &DataSource::stateChange, this, &TfrmOdolog::ds_tblRepairStateChange);
    connect(&d.ds_tblMPG, &DataSource::stateChange, this, &TfrmOdolog::ds_tblMPGStateChange);
    // the tables are open: the buttons follow the vehicle table's browse state
    applyRecordButtonRule(d.tblAuto);

    connectGuarded(tolbtnNew, &QToolButton::clicked, this, [this] { tolbtnNewClick(); });
    connectGuarded(tolbtnSave, &QToolButton::clicked, this, [this] { tolbtnSaveClick(); });
    connectGuarded(tolbtnCancel, &QToolButton::clicked, this, [this] { tolbtnCancelClick(); });
    connectGuarded(tolbtnDelete, &QToolButton::clicked, this, [this] { tolbtnDeleteClick(); });

    pgectlMain->changing = [this](int index) {
        bool allowed = false;
        guarded([&] { allowed = pgectlMainChanging(index); });
        return allowed;
    };
    connectGuarded(pgectlMain, &QTabWidget::currentChanged, this,
                   [this](int index) { pgectlMainChange(index); });

    connectGuarded(TabSheet2->DBGrid1, &DbGrid::editButtonClick, this,
                   [this] { DBGrid1EditButtonClick(); });
    connectGuarded(TabSheet3->DBGrid3, &DbGrid::editButtonClick, this,
                   [this] { DBGrid3EditButtonClick(); });
    connectGuarded(TabSheet5->dbgMPG, &DbGrid::editButtonClick, this,
                   [this] { dbgMPGEditButtonClick(); });
    TabSheet1->DBGrid2->onKeyPress = [this](QKeyEvent* event) {
        return vehicleGridKeyPress(event);
    };
    d.odometerRaised = [this](double driven) { tblAutoAfterPost(driven); };
}

TfrmOdolog::Page TfrmOdolog::currentPage() const {
    return Page(pgectlMain->currentIndex());
}

QWidget* TfrmOdolog::pageWidget(Page page) const {
    return pgectlMain->widget(int(page));
}

DbGrid* TfrmOdolog::pageGrid(Page page) const {
    switch (page) {
    case Page::AutoManager:
        return TabSheet1->DBGrid2;
    case Page::TaskManager:
        return TabSheet2->DBGrid1;
    case Page::RepairManager:
        return TabSheet3->DBGrid3;
    case Page::ToDoList:
        return TabSheet4->dbgToDoList;
    case Page::Performance:
        return TabSheet5->dbgMPG;
    }
    return nullptr;
}

void TfrmOdolog::showPageQuietly(Page page) {
    m_quietSwitch = true;
    pgectlMain->setCurrentIndex(int(page));
    m_quietSwitch = false;
}

// Whichever table changed state last decides, whatever page is showing.
void TfrmOdolog::applyRecordButtonRule(const DataSet& changed) {
    const bool entering = changed.isEditing();
    tolbtnNew->setEnabled(!entering);
    tolbtnSave->setEnabled(entering);
    tolbtnCancel->setEnabled(entering);
    tolbtnDelete->setEnabled(!entering);
}

void TfrmOdolog::ds_tblAutoStateChange() {
    guarded([this] { applyRecordButtonRule(m_data->tblAuto); });
}

void TfrmOdolog::ds_tblTaskStateChange() {
    guarded([this] { applyRecordButtonRule(m_data->tblTask); });
}

void TfrmOdolog::ds_tblRepairStateChange() {
    guarded([this] { applyRecordButtonRule(m_data->tblRepair); });
}

void TfrmOdolog::ds_tblMPGStateChange() {
    guarded([this] { applyRecordButtonRule(m_data->tblMPG); });
}

void TfrmOdolog::setRecordButtonHints(Page page) {
    const PageRule& rule = PageRules::of(page);
    tolbtnNew->setToolTip(text(rule.newHint));
    tolbtnSave->setToolTip(text(rule.saveHint));
    tolbtnDelete->setToolTip(text(rule.deleteHint));
}

void TfrmOdolog::tolbtnNewClick() {
    const Page page = currentPage();
    Table* table = PageRules::of(page).tableIn(*m_data);
    if (!table)
        return;
    table->append();
    pageGrid(page)->setFocus(Qt::OtherFocusReason);
}

void TfrmOdolog::tolbtnSaveClick() {
    const Page page = currentPage();
    if (Table* table = PageRules::of(page).tableIn(*m_data))
        postOrShowRefusal(*table, page);
}

void TfrmOdolog::tolbtnCancelClick() {
    if (Table* table = PageRules::of(currentPage()).tableIn(*m_data))
        table->cancel();
}

void TfrmOdolog::tolbtnDeleteClick() {
    deleteOnPage(currentPage());
}

bool TfrmOdolog::postOrShowRefusal(Table& table, Page page) {
    return guarded([&] {
        try {
            BusyCursor busy;
            table.post();
        } catch (const DatabaseError& e) {
            if (!e.fieldName().isEmpty())
                focusFieldControl(pageWidget(page), &table, e.fieldName());
            throw;
        }
    });
}

void TfrmOdolog::deleteOnPage(Page page) {
    const PageRule& rule = PageRules::of(page);
    Table* table = rule.tableIn(*m_data);
    if (!table || !Messages::confirm(text(rule.deleteQuestion)))
        return;
    if (table->recordCount() == 0) {
        Messages::notice(text(rule.noRecordsMessage));
        return;
    }
    if (page == Page::AutoManager)
        m_data->deleteCurrentVehicle();
    else
        table->remove();
}

// The vehicle grid's own deletion takes the vehicle's records with it, after
// the page's question.
bool TfrmOdolog::vehicleGridKeyPress(QKeyEvent* event) {
    if (event->key() != Qt::Key_Delete || event->modifiers() != Qt::ControlModifier)
        return false;
    guarded([this] { deleteOnPage(Page::AutoManager); });
    return true;
}

bool TfrmOdolog::pgectlMainChanging(int) {
    const Page from = currentPage();
    const PageRule& rule = PageRules::of(from);
    Table* table = rule.tableIn(*m_data);
    if (!table || !table->isEditing())
        return true;
    if (!Messages::confirm(text(rule.saveQuestion))) {
        table->cancel();
        return true;
    }
    // A failed save keeps the user on the page with the row as typed.
    if (!postOrShowRefusal(*table, from))
        return false;
    // the fuel-entry offer may have switched pages itself
    return currentPage() == from;
}

void TfrmOdolog::pgectlMainChange(int index) {
    if (m_quietSwitch || index < 0)
        return;
    const Page page = Page(index);
    if (page != Page::AutoManager && m_data->tblAuto.recordCount() == 0) {
        Messages::notice(PageRules::noVehicleMessage);
        showPageQuietly(Page::AutoManager);
        return;
    }
    PageRules::cancelPendingOnEnter(*m_data, page);
    setRecordButtonHints(page);
}

void TfrmOdolog::tblAutoAfterPost(double driven) {
    if (!Messages::information(OdometerOffer::question(driven)))
        return;
    showPageQuietly(Page::Performance);
    Table& fuel = m_data->tblMPG;
    fuel.append();
    fuel.field(QStringLiteral("MPGDate"))->setDate(Clock::today());
    fuel.field(QStringLiteral("MilesTraveled"))->setNumber(driven);
    DbGrid* grid = TabSheet5->dbgMPG;
    grid->setSelectedField(QStringLiteral("GallonsUsed"));
    grid->setFocus(Qt::OtherFocusReason);
}

void TfrmOdolog::DBGrid1EditButtonClick() {
    m_data->prepareTaskNamePick();
    showModal<TfrmMasterTask>();
}

void TfrmOdolog::DBGrid3EditButtonClick() {
    m_data->prepareRepairDatePick();
    auto& pick = window<TfrmCalPick>();
    pick.RepairMode = true;
    pick.MPGMode = false;
    pick.exec();
}

void TfrmOdolog::dbgMPGEditButtonClick() {
    m_data->prepareFuelDatePick();
    auto& pick = window<TfrmCalPick>();
    pick.MPGMode = true;
    pick.RepairMode = false;
    pick.exec();
}

void TfrmOdolog::startupOverdueScan(OverdueScan::InBackground* prepared) {
    // A failing scan is reported and start-up goes on.
    guarded([this, prepared] {
        const QStringList overdue = prepared
                                        ? prepared->messages()
                                        : OverdueScan::messages(m_data->database(), Clock::now());
        for (const QString& message : overdue)
            Messages::notice(message);
        m_data->tblAuto.first();
        m_data->tblTask.first();
    });
}
