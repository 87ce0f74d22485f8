// TEMP STUB
#include "dialogs/autoquickpick.h"
TfrmAutoPick::TfrmAutoPick(OdologData&, QWidget* parent) : QDialog(parent) {}
