#include "core/extended/soft_decimal.h"

#include <cfenv>
#include <cstdlib>

#include "core/extended/binary128.h"

namespace kadenzor {
namespace {

// The processor's own flags and rounding mode are left as they were.
Binary128 ReadBinary128(const char* text, int rounding) {
    std::fenv_t environment;
    std::feholdexcept(&environment);
    std::fesetround(rounding);
#if LDBL_MANT_DIG == 113
    const Binary128 v = std::strtold(text, nullptr);
#else
    const Binary128 v = strtof128(text, nullptr);
#endif
    std::fesetenv(&environment);
    return v;
}

}  // namespace

SoftExtended DecimalToSoftExtended(const char* text) {
    // Rounding binary128's nearest value again to 64 bits could round twice
    // the wrong way at a tie. Instead: the value rounded toward zero, and
    // whether anything was cut off (the two directed readings differ), which
    // the 49 spare bits turn into a single correct rounding.
    const Binary128 down = ReadBinary128(text, FE_DOWNWARD);
    const Binary128 up = ReadBinary128(text, FE_UPWARD);
    const bool cut = Bits128(down) != Bits128(up);
    const Binary128 towardZero = (Bits128(down) >> 127) != 0 ? up : down;
    return FromBinary128(towardZero, cut);
}

}  // namespace kadenzor
