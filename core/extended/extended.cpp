#include "core/extended/extended.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#if !defined(KADENZOR_X87)
#include "core/extended/soft_decimal.h"
#endif

namespace kadenzor::fp {

void ThrowFault(int flags) {
    ClearFaults();
    const bool overflow = (flags & FE_OVERFLOW) != 0 && (flags & FE_INVALID) == 0;
    throw Fault{overflow ? Fault::kOverflow : Fault::kInvalidOperation};
}

Extended FromDecimal(const char* text) {
#if defined(KADENZOR_X87)
    return std::strtold(text, nullptr);
#else
    return DecimalToSoftExtended(text);
#endif
}

#if defined(KADENZOR_X87)

// Outside their domains, the logarithm and the power raise the faults
// IEEE 754 gives them here, whichever C library is beneath: glibc's logl and
// powl raise them too, but mingw-w64's logl only sets errno and returns NaN
// for a negative argument (−∞ too) and −∞ for ±0, and its powl NaN for a
// negative base with an exponent that is no integer. The comparisons are
// quiet ones, which raise nothing for a NaN: that passes through as before.
long double Log(long double x) {
    x = Pin(x);
    if (std::isless(x, 0.0L)) {
        ThrowFault(FE_INVALID);
    }
    if (x == 0) {
        ThrowFault(FE_DIVBYZERO);
    }
    const long double r = Pin(logl(x));
    CheckLibraryFaults();
    return r;
}

long double Pow(long double base, long double exponent) {
    const long double r = Pin(powl(Pin(base), Pin(exponent)));
    if (std::isnan(r) && !std::isnan(base) && !std::isnan(exponent)) {
        ThrowFault(FE_INVALID);
    }
    CheckFaults();
    return r;
}

std::int32_t Truncate(long double v) {
    // The x87 conversion would give INT_MIN and raise the invalid flag; raise
    // it ourselves so the result does not depend on which instruction is used.
    v = Pin(v);
    if (!(std::fabs(v) < static_cast<long double>(std::numeric_limits<std::int32_t>::max()))) {
        ThrowFault(FE_INVALID);
    }
    // truncl and a conversion in the current (nearest) rounding mode: a cast
    // would switch the x87 rounding mode twice, which stalls the unit.
    return static_cast<std::int32_t>(std::lrint(std::trunc(v)));
}

#else

std::int32_t Truncate(SoftExtended v) {
    if (!(Abs(v) < SoftExtended(std::numeric_limits<std::int32_t>::max()))) {
        ThrowFault(FE_INVALID);
    }
    return TruncateToInt(v);
}

#endif

}  // namespace kadenzor::fp
