#include "reports/engine/ReportRows.h"

#include "reports/engine/FieldText.h"

void ReportRows::displayTextInto(int index, QString& out) const {
    FieldText::displayInto(out, fieldType(index), value(index));
}

QString ReportRows::displayText(int index) const {
    QString out;
    displayTextInto(index, out);
    return out;
}

int ReportRows::fieldIndex(const QString& name) const {
    const int n = fieldCount();
    for (int i = 0; i < n; ++i) {
        if (fieldName(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}
