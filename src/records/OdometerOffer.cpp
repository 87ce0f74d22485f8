#include "records/OdometerOffer.h"

#include "platform/NumberText.h"

namespace OdometerOffer {

std::optional<double> difference(double oldMileage, double currentMileage) {
    if (oldMileage < 0)
        return std::nullopt;
    const double driven = currentMileage - oldMileage;
    if (!(driven > 0))
        return std::nullopt;
    return driven;
}

QString question(double difference) {
    return QStringLiteral(
               "Would you like to create an MPG/KML record to reflect the odometer change? (") +
           NumberText::general(difference) + QStringLiteral(" Miles/KM's)");
}

} // namespace OdometerOffer
