#pragma once

#include <cfenv>
#include <cstdint>

#include "core/extended.h"

// Checked extended-precision arithmetic. Each operation tests the status
// flags right after it runs, so an invalid operation, a division by zero or an
// overflow ends the computation at the operation that raised it. Underflow
// and inexact results pass.
namespace kadenzor::fp {

inline constexpr int kFaults = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;

// Throws EInvalidOp or EOverflow for a raised flag and leaves the flags clear,
// so that the next command starts in a clean environment.
[[noreturn]] void ThrowFault(int flags);

// Natural logarithm and power: the C library's logl and powl on the x87
// path; on the software path our own (soft_log_pow.cpp), which differ from
// those at most in the last bit.
Extended Log(Extended x);
Extended Pow(Extended base, Extended exponent);

// Truncates toward zero; a value that is not finite is an invalid operation.
std::int32_t Truncate(Extended v);

}  // namespace kadenzor::fp

#if defined(KADENZOR_X87)
#include "core/x87_faults.h"
#else
#include "core/soft_faults.h"
#endif
