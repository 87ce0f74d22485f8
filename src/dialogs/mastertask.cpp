#include "dialogs/mastertask.h"

#include "dbaware/DbGrid.h"
#include "dialogs/DialogFrame.h"
#include "platform/Guarded.h"
#include "platform/Messages.h"
#include "records/OdologData.h"
#include "storage/Field.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

namespace Text {
const QString caption = QStringLiteral("Master Task Repository");
const QString newHint = QStringLiteral("Create a NEW Master Task Record");
const QString saveHint = QStringLiteral("Save this Master Task Record");
const QString cancelHint = QStringLiteral("Cancel Current Operation");
const QString deleteHint = QStringLiteral("Delete this Master Task Record");
const QString columnTitle = QStringLiteral("Master Task");
const QString gridHint = QStringLiteral("Double-click on the desired Master Task record to select");
const QString ok = QStringLiteral("OK");
const QString cancel = QStringLiteral("Cancel");
const QString confirmDelete = QStringLiteral("Do you want to delete this Master Task?");
} // namespace Text

const QString MasterTaskName = QStringLiteral("MasterTaskName");
const QString TaskName = QStringLiteral("TaskName");

constexpr QSize ClientSize(388, 348);

QFrame* bar(QWidget* parent, const QString& name) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    return frame;
}

} // namespace

TfrmMasterTask::TfrmMasterTask(OdologData& odologData, QWidget* parent)
    : QDialog(parent, DialogFrame::FixedDialog)
    , m_data(odologData) {
    setObjectName(QStringLiteral("frmMasterTask"));
    setWindowTitle(Text::caption);
    setAccessibleName(Text::caption);
    setFont(QFont(QStringLiteral("Arial"), 8));
    setFixedSize(ClientSize);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    QFrame* top = bar(this, QStringLiteral("pnlTop"));
    auto* topRow = new QHBoxLayout(top);
    topRow->setContentsMargins(2, 2, 2, 2);
    topRow->setSpacing(0);
    using DialogFrame::flatButton;
    using DialogFrame::glyph;
    spdbtnNew = flatButton(top, QStringLiteral("spdbtnNew"), glyph(QStringLiteral("new.png")), {},
                           Text::newHint);
    spdbtnSave = flatButton(top, QStringLiteral("spdbtnSave"), glyph(QStringLiteral("save.png")),
                            {}, Text::saveHint);
    spdbtnCancel = flatButton(top, QStringLiteral("spdbtnCancel"),
                              glyph(QStringLiteral("cancel.png")), {}, Text::cancelHint);
    spdbtnDelete = flatButton(top, QStringLiteral("spdbtnDelete"),
                              glyph(QStringLiteral("delete.png")), {}, Text::deleteHint);
    for (QToolButton* b : {spdbtnNew, spdbtnSave, spdbtnCancel, spdbtnDelete})
        topRow->addWidget(b);
    topRow->addStretch(1);
    column->addWidget(top);

    dbgMasterTask = new DbGrid(this);
    dbgMasterTask->setObjectName(QStringLiteral("dbgMasterTask"));
    dbgMasterTask->setAccessibleName(Text::gridHint);
    dbgMasterTask->setToolTip(Text::gridHint);
    dbgMasterTask->setColumns({{MasterTaskName, Text::columnTitle, 0, {}}});
    dbgMasterTask->horizontalHeader()->setStretchLastSection(true);
    dbgMasterTask->setDataSource(&m_data.dsMasterTask);
    column->addWidget(dbgMasterTask, 1);

    QFrame* bottom = bar(this, QStringLiteral("pnlBottom"));
    auto* bottomRow = new QHBoxLayout(bottom);
    bottomRow->setContentsMargins(4, 3, 4, 3);
    bottomRow->setSpacing(8);
    spdbtnOK =
        flatButton(bottom, QStringLiteral("spdbtnOK"), glyph(QStringLiteral("ok.png")), Text::ok);
    spdbtnCancelClose = flatButton(bottom, QStringLiteral("spdbtnCancelClose"),
                                   glyph(QStringLiteral("close.png")), Text::cancel);
    bottomRow->addStretch(1);
    for (QToolButton* b : {spdbtnOK, spdbtnCancelClose}) {
        b->setMinimumWidth(75);
        bottomRow->addWidget(b);
    }
    bottomRow->addStretch(1);
    column->addWidget(bottom);

    connectGuarded(spdbtnNew, &QToolButton::clicked, this, [this] { spdbtnNewClick(); });
    connectGuarded(spdbtnSave, &QToolButton::clicked, this, [this] { spdbtnSaveClick(); });
    connectGuarded(spdbtnCancel, &QToolButton::clicked, this, [this] { spdbtnCancelClick(); });
    connectGuarded(spdbtnDelete, &QToolButton::clicked, this, [this] { spdbtnDeleteClick(); });
    connectGuarded(spdbtnOK, &QToolButton::clicked, this, [this] { spdbtnOKClick(); });
    connectGuarded(spdbtnCancelClose, &QToolButton::clicked, this,
                   [this] { spdbtnCancelCloseClick(); });
    connectGuarded(&m_data.dsMasterTask, &DataSource::stateChange, this,
                   [this] { dsMasterTaskStateChange(); });
    connectGuarded(dbgMasterTask, &DbGrid::dblClick, this, [this] { dbgMasterTaskDblClick(); });

    dsMasterTaskStateChange();
    DialogFrame::centreOnScreen(this, ClientSize + DialogFrame::FrameAllowance);
}

void TfrmMasterTask::dsMasterTaskStateChange() {
    // while a name is being entered it must be saved or cancelled before leaving
    const bool entering = m_data.tblMasterTask.isEditing();
    spdbtnNew->setEnabled(!entering);
    spdbtnSave->setEnabled(entering);
    spdbtnCancel->setEnabled(entering);
    spdbtnDelete->setEnabled(!entering);
    spdbtnOK->setEnabled(!entering);
    spdbtnCancelClose->setEnabled(!entering);
}

TfrmMasterTask::~TfrmMasterTask() {
    // the list's state changes while the grid goes are no longer this window's affair
    disconnect(&m_data.dsMasterTask, nullptr, this, nullptr);
}

void TfrmMasterTask::spdbtnNewClick() {
    m_data.tblMasterTask.append();
}

void TfrmMasterTask::spdbtnSaveClick() {
    // a duplicate name is refused with the list's own message; the row stays open
    m_data.tblMasterTask.post();
}

void TfrmMasterTask::spdbtnCancelClick() {
    m_data.tblMasterTask.cancel();
}

void TfrmMasterTask::spdbtnDeleteClick() {
    if (Messages::confirm(Text::confirmDelete))
        m_data.tblMasterTask.remove();
}

void TfrmMasterTask::spdbtnOKClick() {
    const QString name = m_data.tblMasterTask.field(MasterTaskName)->text();
    Field* taskName = m_data.tblTask.field(TaskName);
    // the task's name is shorter than a master name: the rest is cut off
    taskName->setText(name.left(taskName->size()));
    accept();
}

void TfrmMasterTask::spdbtnCancelCloseClick() {
    QDialog::reject();
}

void TfrmMasterTask::dbgMasterTaskDblClick() {
    if (m_data.tblMasterTask.state() != DataSetState::Browse)
        return;
    // The double click would open the cell's editor next; the window is about
    // to close, so that one double click opens none.
    const QAbstractItemView::EditTriggers triggers = dbgMasterTask->editTriggers();
    dbgMasterTask->setEditTriggers(triggers & ~QAbstractItemView::DoubleClicked);
    QTimer::singleShot(0, dbgMasterTask,
                       [grid = dbgMasterTask, triggers] { grid->setEditTriggers(triggers); });
    spdbtnOKClick();
}

void TfrmMasterTask::reject() {
    // a name left half entered is dropped: the next task saved on the main
    // window reopens the list, which would drop it anyway
    guarded([this] { m_data.tblMasterTask.cancel(); });
    QDialog::reject();
}
