#pragma once

#include <cfloat>

// The model is defined on the x87 80-bit format: a 64-bit significand and a
// 15-bit exponent. Another format would give other numbers, so refuse to build.
static_assert(LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384,
              "Kadenzor needs long double to be the x87 extended format");
