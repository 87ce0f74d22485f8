#include "reports/ReportDialogParts.h"

#include "dialogs/DialogFrame.h"
#include "storage/DataSet.h"
#include "widgets/DtEdFT97.h"

#include <memory>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>

namespace {
namespace Text {
const QString scopeName = QStringLiteral("Automobiles to report on");
const QString currentRec = QStringLiteral("Report on Current Automobile");
const QString allRecs = QStringLiteral("Report on All Automobiles");
} // namespace Text

// inside the scope box
constexpr QRect CurrentRecButton(8, 16, 169, 17);
constexpr QRect AllRecsButton(8, 40, 369, 17);
constexpr QPoint CurrentAutoAt(184, 17);
constexpr QSize RunGlyphSize(24, 24);
} // namespace

namespace ReportDialogParts {

QFont arial8(bool bold) {
    QFont f(QStringLiteral("Arial"), 8);
    f.setBold(bold);
    return f;
}

QRadioButton* radioButton(QWidget* parent, const QString& name, const QString& caption,
                          const QRect& at) {
    auto* button = new QRadioButton(caption, parent);
    button->setObjectName(name);
    button->setAccessibleName(caption);
    button->setGeometry(at);
    return button;
}

QGroupBox* groupBox(QWidget* parent, const QString& name, const QString& accessibleName,
                    const QRect& at) {
    auto* box = new QGroupBox(parent);
    box->setObjectName(name);
    box->setAccessibleName(accessibleName);
    box->setFont(arial8());
    box->setGeometry(at);
    return box;
}

void setUpDateRange(TDateFromTo97& range, double firstDay) {
    range.setPanelOrientation(TOrientation::oHorizontal);
    range.setTextFrom(QStringLiteral("From"));
    range.setTextTo(QStringLiteral("To"));
    range.setDateFrom(firstDay);
    range.setDateTo(firstDay);
    range.setOptions(TDateOptions(TDateOption::doButtonTabStop) | TDateOption::doCanClear |
                     TDateOption::doCanPopup | TDateOption::doIsMasked);
    auto colours = std::make_shared<TCalendarColors>();
    colours->setColor(TCalendarColors::Role::ColorValid, QColor(Qt::blue));
    range.setColorCalendar(colours);
    auto days = std::make_shared<TDayName>();
    days->setNames({QStringLiteral("Mo"), QStringLiteral("Tu"), QStringLiteral("We"),
                    QStringLiteral("Th"), QStringLiteral("Fr"), QStringLiteral("Sa"),
                    QStringLiteral("Su")});
    range.setDayNames(days);
    auto months = std::make_shared<TMonthName>();
    months->setNames({QStringLiteral("January"), QStringLiteral("February"),
                      QStringLiteral("March"), QStringLiteral("April"), QStringLiteral("May"),
                      QStringLiteral("June"), QStringLiteral("July"), QStringLiteral("August"),
                      QStringLiteral("September"), QStringLiteral("October"),
                      QStringLiteral("November"), QStringLiteral("December")});
    range.setMonthNames(months);
}

ScopeChoice scopeChoice(QWidget* parent, const QRect& at) {
    ScopeChoice scope{};
    scope.box = groupBox(parent, QStringLiteral("grpbxScope"), Text::scopeName, at);
    scope.currentRec = radioButton(scope.box, QStringLiteral("radbtnCurrentRec"), Text::currentRec,
                                   CurrentRecButton);
    scope.allRecs =
        radioButton(scope.box, QStringLiteral("radbtnAllRecs"), Text::allRecs, AllRecsButton);
    scope.currentRec->setChecked(true);
    scope.currentAuto = new QLabel(scope.box);
    scope.currentAuto->setObjectName(QStringLiteral("lblCurrentAuto"));
    scope.currentAuto->setFont(arial8(true));
    scope.currentAuto->move(CurrentAutoAt);
    return scope;
}

void showCurrentAuto(QLabel& label, const DataSet& tblAuto) {
    const auto piece = [&tblAuto](const char* name) {
        return tblAuto.field(QString::fromLatin1(name))->text();
    };
    label.setText(u'(' + piece("AutoYear") + u' ' + piece("AutoMake") + u' ' + piece("AutoModel") +
                  u')');
    label.adjustSize();
    label.setAccessibleName(label.text());
}

QToolButton* runReportButton(QWidget* parent, const QString& caption, const QRect& at) {
    QToolButton* button =
        DialogFrame::flatButton(parent, QStringLiteral("spdbtnRunReport"),
                                DialogFrame::glyph(QStringLiteral("report.png")), caption);
    button->setIconSize(RunGlyphSize);
    button->setFont(arial8(true));
    button->setGeometry(at);
    return button;
}

} // namespace ReportDialogParts
