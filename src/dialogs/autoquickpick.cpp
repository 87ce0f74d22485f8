#include "dialogs/autoquickpick.h"

#include "dbaware/DbGrid.h"
#include "dialogs/DialogFrame.h"
#include "platform/Guarded.h"
#include "records/OdologData.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

namespace Text {
const QString caption = QStringLiteral("Automobile QuickPick");
const QString gridHint = QStringLiteral("Double-click on desired Automobile to select");
const QString ok = QStringLiteral("OK");
const QString cancel = QStringLiteral("Cancel");
} // namespace Text

// An empty title shows the field's display label, a width of 0 the field's
// default width.
const DbGridColumns Columns = {
    {QStringLiteral("AutoMake"), QStringLiteral("Make"), 108, {}},
    {QStringLiteral("AutoModel"), QStringLiteral("Model"), 125, {}},
    {QStringLiteral("AutoYear"), QStringLiteral("Year"), 34, {}},
    {QStringLiteral("CurrentMilage"), QStringLiteral("Odometer"), 51, {}},
    {QStringLiteral("CurrentDate"), {}, 0, {}},
    {QStringLiteral("VIN"), {}, 0, {}},
};

// The window's outer size; the client area is what the frame leaves of it.
constexpr QSize OuterSize(590, 293);

} // namespace

TfrmAutoPick::TfrmAutoPick(OdologData& odologData, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("frmAutoPick"));
    setWindowTitle(Text::caption);
    setAccessibleName(Text::caption);
    setFont(QFont(QStringLiteral("Arial"), 8));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    DBGrid1 = new DbGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setAccessibleName(Text::gridHint);
    DBGrid1->setToolTip(Text::gridHint);
    DBGrid1->setReadOnly(true);
    DBGrid1->setColumns(Columns);
    DBGrid1->setDataSource(&odologData.ds_tblAuto);
    column->addWidget(DBGrid1, 1);

    auto* bottom = new QFrame(this);
    bottom->setObjectName(QStringLiteral("pnlButtons"));
    bottom->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto* row = new QHBoxLayout(bottom);
    row->setContentsMargins(4, 3, 4, 3);
    row->setSpacing(8);
    SpeedButton1 = DialogFrame::flatButton(bottom, QStringLiteral("SpeedButton1"),
                                           DialogFrame::glyph(QStringLiteral("ok.png")), Text::ok);
    SpeedButton2 =
        DialogFrame::flatButton(bottom, QStringLiteral("SpeedButton2"),
                                DialogFrame::glyph(QStringLiteral("close.png")), Text::cancel);
    row->addStretch(1);
    for (QToolButton* b : {SpeedButton1, SpeedButton2}) {
        b->setMinimumWidth(75);
        row->addWidget(b);
    }
    row->addStretch(1);
    column->addWidget(bottom);

    connectGuarded(SpeedButton1, &QToolButton::clicked, this, [this] { DBGrid1DblClick(); });
    connectGuarded(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
    connectGuarded(DBGrid1, &DbGrid::dblClick, this, [this] { DBGrid1DblClick(); });

    resize(OuterSize - DialogFrame::FrameAllowance);
    DialogFrame::centreOnScreen(this, OuterSize);
}

// Moving through the grid moved the main window's vehicle: closing keeps it.
void TfrmAutoPick::DBGrid1DblClick() {
    accept();
}

void TfrmAutoPick::SpeedButton2Click() {
    reject();
}
