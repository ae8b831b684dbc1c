#pragma once

#include "core/extended/soft_extended.h"

// The four x87 instructions that glibc's logl and powl are built on, each
// giving a result with a 64-bit significand. The portable versions
// (binary128_kernels.cpp) round a binary128 result; x87_kernels.cpp runs
// the instructions themselves, so that a test can hold everything else in
// the software path against the x87 path bit for bit.
namespace kadenzor::kernel {

// fldln2: ln 2 rounded to 64 bits.
SoftExtended Ln2();

// fyl2x with y = fldln2: Ln2() · log2 x, for x > 0 and finite.
SoftExtended Ln2Log2(SoftExtended x);

// fyl2xp1 with y = fldln2: Ln2() · log2(1 + z), for |z| ≤ 0.29.
SoftExtended Ln2Log2OnePlus(SoftExtended z);

// fyl2xp1 with y = 1: log2(1 + z), for |z| < 2^-10.
SoftExtended Log2OnePlus(SoftExtended z);

// f2xm1: 2^f − 1, for |f| ≤ 1.
SoftExtended Exp2Minus1(SoftExtended f);

}  // namespace kadenzor::kernel
