// The main window's due-date tools: the entry checks and the calendar export.
#include "app/odologmain.h"
#include "dialogs/DueExportDialog.h"
#include "platform/Settings.h"
#include "records/OdologData.h"

#include <QAction>

void TfrmOdolog::setUpDueTools() {
    const bool on = Settings::entryChecks();
    menuItem(QStringLiteral("EntryChecks1"))->setChecked(on);
    m_data->entryChecks = on;
}

// Runs after the menu has flipped its mark: the checks and the settings
// follow it; when the settings cannot be written the mark goes back.
void TfrmOdolog::EntryChecks1Click() {
    QAction* item = menuItem(QStringLiteral("EntryChecks1"));
    const bool on = item->isChecked();
    try {
        Settings::setEntryChecks(on);
    } catch (...) {
        item->setChecked(!on);
        throw;
    }
    m_data->entryChecks = on;
}

void TfrmOdolog::ExportDueDates1Click() {
    DueExportDialog dialog(*m_data, this);
    dialog.exec();
}
