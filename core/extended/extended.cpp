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

long double Log(long double x) {
    const long double r = Pin(logl(Pin(x)));
    CheckLibraryFaults();
    return r;
}

long double Pow(long double base, long double exponent) {
    const long double r = Pin(powl(Pin(base), Pin(exponent)));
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
