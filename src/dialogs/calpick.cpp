// TEMP STUB
#include "dialogs/calpick.h"
TfrmCalPick::TfrmCalPick(OdologData&, QWidget* parent) : QDialog(parent) {}
