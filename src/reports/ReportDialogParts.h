#pragma once

#include <QFont>
#include <QRect>
#include <QString>

class DataSet;
class QGroupBox;
class QLabel;
class QRadioButton;
class QToolButton;
class QWidget;
class TDateFromTo97;

// The pieces the three report dialogs are built from.
namespace ReportDialogParts {
QFont arial8(bool bold = false);
QRadioButton* radioButton(QWidget* parent, const QString& name, const QString& caption,
                          const QRect& at);
QGroupBox* groupBox(QWidget* parent, const QString& name, const QString& accessibleName,
                    const QRect& at);
// The date range of the repair and fuel dialogs: "From" and "To" side by side, both
// dates `firstDay`, clearable, masked, with a pop-up calendar showing valid dates in blue,
// the day names "Mo".."Su" and the month names "January".."December".
void setUpDateRange(TDateFromTo97& range, double firstDay);

// The box "Automobiles to report on" at `at`: "Report on Current Automobile"
// (checked) with the label naming that automobile beside it, and "Report on
// All Automobiles".
struct ScopeChoice {
    QGroupBox* box;
    QRadioButton* currentRec;
    QRadioButton* allRecs;
    QLabel* currentAuto;
};
ScopeChoice scopeChoice(QWidget* parent, const QRect& at);
// The label names the vehicle current in `tblAuto`: "(1995 Honda Civic)".
void showCurrentAuto(QLabel& label, const DataSet& tblAuto);

// The flat button that runs the report, with the report glyph.
QToolButton* runReportButton(QWidget* parent, const QString& caption, const QRect& at);
} // namespace ReportDialogParts
