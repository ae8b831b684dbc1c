#include "core/scaling.h"

#include "core/arithmetic_fault.h"
#include "core/extended/extended.h"

namespace kadenzor {
namespace {

// c^(ln r) · (r · t), with r already a double.
double Scale(double r, double t, double c) {
    const Extended growth = fp::Pow(c, fp::Log(r));
    return fp::ToDouble(fp::Mul(growth, fp::Mul(r, t)));
}

}  // namespace

double KilometreTime(double d, double t, double c) try {
    const fp::Environment environment;
    // ln(1/d), not −ln d: the reciprocal is rounded first.
    return Scale(fp::ToDouble(fp::Div(1, d)), t, c);
} catch (const fp::Fault& fault) {
    ThrowModelFault(fault);
}

double DistanceTime(double d, double r, double c) try {
    const fp::Environment environment;
    return Scale(d, r, c);
} catch (const fp::Fault& fault) {
    ThrowModelFault(fault);
}

double ScaleTime(double a, double b, double t, double c) try {
    const fp::Environment environment;
    return Scale(fp::ToDouble(fp::Div(b, a)), t, c);
} catch (const fp::Fault& fault) {
    ThrowModelFault(fault);
}

}  // namespace kadenzor
