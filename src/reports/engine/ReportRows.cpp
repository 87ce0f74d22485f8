#include "reports/engine/ReportRows.h"

#include "reports/engine/FieldText.h"

std::optional<double> ReportRows::numberValue(int index) const {
    return FieldText::numberOf(value(index));
}

void ReportRows::displayTextInto(int index, QString& out) const {
    const ReportFieldType type = fieldType(index);
    if (FieldText::showsNumber(type))
        FieldText::displayNumberInto(out, type, numberValue(index));
    else
        FieldText::displayInto(out, type, value(index));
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
