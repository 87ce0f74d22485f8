// The Tools menu's commands: CSV export and import.
#include "app/odologmain.h"
#include "dialogs/csvexport.h"
#include "dialogs/csvimport.h"

void TfrmOdolog::ExportToCSV1Click() {
    // what is being typed is saved or dropped first, so that the files hold what is shown
    settlePendingRecords();
    CsvExportDialog dialog(*m_data, this);
    dialog.exec();
}

void TfrmOdolog::ImportFromCSV1Click() {
    settlePendingRecords();
    CsvImportDialog dialog(*m_data, this);
    dialog.exec();
}
