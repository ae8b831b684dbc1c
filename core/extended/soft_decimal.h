#pragma once

#include "core/extended/soft_extended.h"

namespace kadenzor {

// The exact value of a decimal text of digits and a power of ten
// ("-123e-45"), rounded once to the extended format, to nearest, ties to
// even: as strtold rounds where long double is the x87 format. ∞ beyond the
// range, with the overflow flag raised.
SoftExtended DecimalToSoftExtended(const char* text);

}  // namespace kadenzor
