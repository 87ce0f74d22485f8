// TEMP STUB
#include "dialogs/aboutodolog.h"
TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) {}
