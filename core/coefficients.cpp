#include "core/coefficients.h"

#include "core/arithmetic_fault.h"
#include "core/extended/extended.h"

namespace kadenzor {
namespace {

// A piece of a table: offset + slope · (p − start), in extended precision,
// held as a double.
double Piece(double offset, Extended slope, int steps) try {
    const fp::Environment environment;
    return fp::ToDouble(fp::Add(offset, fp::Mul(steps, slope)));
} catch (const fp::Fault& fault) {
    ThrowModelFault(fault);
}

}  // namespace

double ShortCoefficient(int p) {
    // The slopes are the extended-precision reciprocals, not the doubles.
    if (p < 11) {
        return Piece(1.0538, Extended{1} / 1000, p);
    }
    if (p < 26) {
        return Piece(1.0638, Extended{1} / 1500, p - 10);
    }
    if (p < 41) {
        return Piece(1.0738, Extended{1} / 925, p - 25);
    }
    return Piece(1.09, Extended{1} / 500, p - 40);
}

double MarathonCoefficient(int p) {
    // Unlike the other two tables, the pieces start at the break points.
    if (p < 11) {
        return Piece(1.06556, 0.00221, p);
    }
    if (p < 26) {
        return Piece(1.08896, 0.00126, p - 11);
    }
    if (p < 41) {
        return Piece(1.108329, 0.001729, p - 26);
    }
    return Piece(1.13774, 0.005205, p - 41);
}

double HalfMarathonFactor(int p) {
    if (p < 11) {
        return Piece(2.09, 0.003, p);
    }
    if (p < 26) {
        return Piece(2.12, 0.0017, p - 10);
    }
    if (p < 41) {
        return Piece(2.1455, 0.0023, p - 25);
    }
    return Piece(2.18, 0.007, p - 40);
}

}  // namespace kadenzor
