#pragma once

#include "reports/engine/QueryList.h"

#include <QString>

// What items may read while their band prints.
struct PrintContext {
    int pageNumber = 0;
    int detailNumber = 0;
    int detailCount = 0;
    QString reportTitle;
    const QueryList* queries = nullptr;
};
