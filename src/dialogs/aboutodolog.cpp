#include "dialogs/aboutodolog.h"

#include "dialogs/DialogFrame.h"
#include "platform/Guarded.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

namespace Text {
const QString caption = QStringLiteral("About Odolog 2.01");
const QString productName = QStringLiteral("Quenmark");
const QString presents = QStringLiteral("presents...");
const QString title = QStringLiteral("Odolog");
const QString version = QStringLiteral("Version: 2.01");
const QString ok = QStringLiteral("OK");
} // namespace Text

constexpr QSize ClientSize(403, 203);
constexpr QSize PictureSize(169, 129);

QLabel* line(QWidget* parent, const QString& name, const QString& text, int points, bool bold) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    QFont f(QStringLiteral("Arial"), points);
    f.setBold(bold);
    label->setFont(f);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

TAboutBox::TAboutBox(QWidget* parent)
    : QDialog(parent, DialogFrame::FixedDialog) {
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(Text::caption);
    setAccessibleName(Text::caption);
    setFont(QFont(QStringLiteral("Arial"), 8));
    setFixedSize(ClientSize);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(8);

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(8, 8, 8, 8);
    row->setSpacing(8);

    ProgramIcon = new QLabel(panel);
    ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
    ProgramIcon->setAccessibleName(Text::title);
    ProgramIcon->setFixedSize(PictureSize);
    ProgramIcon->setScaledContents(true);
    ProgramIcon->setPixmap(DialogFrame::glyph(QStringLiteral("about.png")).pixmap(PictureSize));
    row->addWidget(ProgramIcon, 0, Qt::AlignVCenter);

    auto* texts = new QFrame(panel);
    texts->setObjectName(QStringLiteral("Panel2"));
    auto* lines = new QVBoxLayout(texts);
    lines->setContentsMargins(4, 4, 4, 4);
    lines->setSpacing(6);
    ProductName = line(texts, QStringLiteral("ProductName"), Text::productName, 8, true);
    ProductName->setWordWrap(true);
    Presents = line(texts, QStringLiteral("Presents"), Text::presents, 8, false);
    Title = line(texts, QStringLiteral("Title"), Text::title, 12, true);
    Version = line(texts, QStringLiteral("Version"), Text::version, 8, false);
    lines->addStretch(1);
    for (QLabel* l : {ProductName, Presents, Title, Version})
        lines->addWidget(l);
    lines->addStretch(1);
    row->addWidget(texts, 1);
    column->addWidget(panel, 1);

    spdbtnOK = DialogFrame::flatButton(this, QStringLiteral("spdbtnOK"),
                                       DialogFrame::glyph(QStringLiteral("ok.png")), Text::ok);
    spdbtnOK->setMinimumWidth(75);
    column->addWidget(spdbtnOK, 0, Qt::AlignHCenter);

    connectGuarded(spdbtnOK, &QToolButton::clicked, this, [this] { spdbtnOKClick(); });

    DialogFrame::centreOnScreen(this, ClientSize + DialogFrame::FrameAllowance);
}

void TAboutBox::spdbtnOKClick() {
    accept();
}
