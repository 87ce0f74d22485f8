#include "reports/ReportDialogParts.h"

#include "widgets/DtEdFT97.h"

#include <memory>
#include <QGroupBox>
#include <QRadioButton>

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

} // namespace ReportDialogParts
