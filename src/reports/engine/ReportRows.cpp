#include "reports/engine/ReportRows.h"

#include "reports/engine/FieldText.h"

QString ReportRows::displayText(int index) const {
    return FieldText::display(fieldType(index), value(index));
}

int ReportRows::fieldIndex(const QString& name) const {
    const int n = fieldCount();
    for (int i = 0; i < n; ++i) {
        if (fieldName(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}
