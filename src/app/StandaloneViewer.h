#pragma once

#include <QString>

// `odolog FILE.qrp`: the saved report in the viewer alone, with no data
// directory. 0 once the viewer has been closed; 1 when the file cannot be
// shown, its reason in the error box and on the standard error output.
int viewReportAlone(const QString& fileName);
