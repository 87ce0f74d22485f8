#pragma once

#include "platform/OdologError.h"

class DataSet;

// A division by zero in a computation is an error, not an infinity.
class CalculationError : public OdologError {
public:
    using OdologError::OdologError;
};

namespace FuelResults {
// Computes, in this order, MPG = MilesTraveled / GallonsUsed,
// CostPerMile = CostOfGas / MilesTraveled and CostPerGallon = CostOfGas /
// GallonsUsed into the fuel row being posted. A step whose two inputs are not
// both present leaves its result as it was. A zero divisor raises
// CalculationError ("Floating point division by zero", or "Invalid floating
// point operation" for 0 / 0) with the earlier steps' results already in the row.
void compute(DataSet& mpg);

// The quotient, or CalculationError for a zero divisor.
double divide(double dividend, double divisor);
} // namespace FuelResults
