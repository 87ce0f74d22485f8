#include "records/EntryChecks.h"

#include "storage/DataSet.h"

#include <algorithm>

namespace {

namespace Text {
const QString lowerReading =
    QStringLiteral("The new reading is lower than the last one (%1). Save anyway?");
const QString economyFarOff = QStringLiteral(
    "The MPG/KPL of this entry (%1) is far from the median of the other entries (%2). "
    "Save anyway?");
} // namespace Text

const QString Reading = QStringLiteral("CurrentMilage");
const QString Economy = QStringLiteral("MPG");

} // namespace

namespace EntryChecks {

std::optional<QString> readingQuestion(double oldReading, double newReading,
                                       const QString& oldReadingText) {
    if (oldReading < 0 || !(newReading < oldReading))
        return std::nullopt;
    return Text::lowerReading.arg(oldReadingText);
}

std::optional<double> median(QList<double> values) {
    if (values.isEmpty())
        return std::nullopt;
    std::sort(values.begin(), values.end());
    const qsizetype middle = values.size() / 2;
    if (values.size() % 2 == 1)
        return values.at(middle);
    return (values.at(middle - 1) + values.at(middle)) / 2;
}

std::optional<QString> economyQuestion(double economy, const QList<double>& others,
                                       const QString& economyText, const QString& medianText) {
    if (others.size() < MinimumOtherEntries)
        return std::nullopt;
    const double middle = *median(others);
    // halving and doubling are exact: the bounds themselves pass
    if (!(economy < middle / 2) && !(economy > middle * 2))
        return std::nullopt;
    return Text::economyFarOff.arg(economyText, medianText);
}

std::optional<QString> readingQuestion(const DataSet& vehicle, double oldReading) {
    const Field* reading = vehicle.field(Reading);
    if (reading->isNull())
        return std::nullopt;
    return readingQuestion(oldReading, reading->asNumber(), reading->displayText(oldReading));
}

std::optional<QString> economyQuestion(const DataSet& fuel) {
    const Field* economy = fuel.field(Economy);
    if (economy->isNull())
        return std::nullopt;
    QList<double> others;
    for (int row = 0; row < fuel.rowCount(); ++row) {
        if (row == fuel.currentRow())
            continue;
        const QVariant value = fuel.rowValue(row, economy->index());
        if (!value.isNull() && value.isValid())
            others.append(value.toDouble());
    }
    if (others.size() < MinimumOtherEntries)
        return std::nullopt;
    return economyQuestion(economy->asNumber(), others, economy->text(),
                           economy->displayText(*median(others)));
}

} // namespace EntryChecks
