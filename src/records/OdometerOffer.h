#pragma once

#include <optional>
#include <QString>

// The offer to start a fuel entry after a vehicle's odometer reading was raised.
namespace OdometerOffer {
// The distance driven, when a reading was recorded (0 or more) and the new
// one is higher; nothing otherwise.
std::optional<double> difference(double oldMileage, double currentMileage);

// "Would you like to create an MPG/KML record to reflect the odometer change? (350 Miles/KM's)"
QString question(double difference);
} // namespace OdometerOffer
