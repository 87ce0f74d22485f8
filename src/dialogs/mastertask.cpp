// TEMP STUB
#include "dialogs/mastertask.h"
TfrmMasterTask::TfrmMasterTask(OdologData&, QWidget* parent) : QDialog(parent) {}
