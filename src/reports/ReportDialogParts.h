#pragma once

#include <QFont>
#include <QRect>
#include <QString>

class QGroupBox;
class QRadioButton;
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
} // namespace ReportDialogParts
