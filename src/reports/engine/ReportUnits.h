#pragma once

// Layouts are designed in units of 1/96 inch; positions are kept in tenths of a
// millimetre and turned into device pixels only when a band prints.
namespace ReportUnits {

constexpr double tenthsMmPerInch = 254.0;
constexpr double layoutUnitsPerInch = 96.0;

constexpr double fromLayout(double units) {
    return units * tenthsMmPerInch / layoutUnitsPerInch;
}
constexpr double toLayout(double tenthsMm) {
    return tenthsMm * layoutUnitsPerInch / tenthsMmPerInch;
}
constexpr double fromMm(double mm) {
    return mm * 10.0;
}
constexpr double toDevice(double tenthsMm, double dpi) {
    return tenthsMm * dpi / tenthsMmPerInch;
}
constexpr double fromDevice(double pixels, double dpi) {
    return pixels * tenthsMmPerInch / dpi;
}

} // namespace ReportUnits
