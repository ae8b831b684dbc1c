#pragma once

#include <cfloat>

// The model computes with a 64-bit significand and a 15-bit exponent: the x87
// 80-bit format. Where long double is that format, the processor computes it
// (the reference, and fast). Elsewhere, or when KADENZOR_SOFT_EXTENDED is
// set, SoftExtended computes the same numbers with integers.
#if defined(KADENZOR_SOFT_EXTENDED)
#include "core/soft_extended.h"
namespace kadenzor {
using Extended = SoftExtended;
}  // namespace kadenzor
#elif LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384 && (defined(__x86_64__) || defined(__i386__))
#define KADENZOR_X87 1
namespace kadenzor {
using Extended = long double;
}  // namespace kadenzor
#else
#error "long double is not the x87 format here: configure with -DKADENZOR_SOFT_EXTENDED=ON"
#endif
