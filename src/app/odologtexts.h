#pragma once

#include <QString>

// The main window's own texts, in one place.
namespace OdologText {
inline const QString caption = QStringLiteral("Odolog 2.01");
inline const QString noPrinter =
    QStringLiteral("NOTE: No default printer located.  You will NOT be able to run Reports.");
inline const QString exitQuestion = QStringLiteral("Are you sure you want to exit Odolog?");
inline const QString noAutosToReport = QStringLiteral("There are NO Automobiles to report on.");
inline const QString noRepairsToReport = QStringLiteral("There are NO Repairs to report on.");
inline const QString noMPGToReport = QStringLiteral("There are NO MPG/KPL Entries to report on.");
inline const QString toolBarCaption = QStringLiteral("Odolog ToolBar");
inline const QString toolBarHint =
    QStringLiteral("Drag to desired location, right-click for options");
inline const QString quickPickHint =
    QStringLiteral("Use Auto QuickPick to quickly change Automobiles");
inline const QString exitHint = QStringLiteral("Exit Odolog");
inline const QString savedReportFilter = QStringLiteral("Odolog Reports|*.qrp");
inline const QString savedReportExtension = QStringLiteral("qrp");
inline const QString helpFile = QStringLiteral("Odolog.hlp");
} // namespace OdologText
