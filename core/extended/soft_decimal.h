#pragma once

#include "core/extended/soft_extended.h"

namespace kadenzor {

// The value of a decimal text that strtold reads ("-123e-45"), rounded once
// to the extended format, to nearest, ties to even: as strtold rounds where
// long double is the x87 format. ∞ beyond the range.
SoftExtended DecimalToSoftExtended(const char* text);

}  // namespace kadenzor
