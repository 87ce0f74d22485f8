#include "records/FuelResults.h"

#include "storage/DataSet.h"

namespace {

struct Step {
    const char16_t* result;
    const char16_t* dividend;
    const char16_t* divisor;
};

// In this order: a failing step keeps the results of the steps before it.
constexpr Step Steps[] = {
    {u"MPG", u"MilesTraveled", u"GallonsUsed"},
    {u"CostPerMile", u"CostOfGas", u"MilesTraveled"},
    {u"CostPerGallon", u"CostOfGas", u"GallonsUsed"},
};

} // namespace

namespace FuelResults {

double divide(double dividend, double divisor) {
    if (divisor == 0) {
        throw CalculationError(dividend == 0 ? QStringLiteral("Invalid floating point operation")
                                             : QStringLiteral("Floating point division by zero"));
    }
    return dividend / divisor;
}

void compute(DataSet& mpg) {
    for (const Step& step : Steps) {
        const Field* dividend = mpg.field(QString::fromUtf16(step.dividend));
        const Field* divisor = mpg.field(QString::fromUtf16(step.divisor));
        if (dividend->text().isEmpty() || divisor->text().isEmpty())
            continue;
        mpg.field(QString::fromUtf16(step.result))
            ->setNumber(divide(dividend->asNumber(), divisor->asNumber()));
    }
}

} // namespace FuelResults
