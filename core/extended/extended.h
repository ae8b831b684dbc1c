#pragma once

#include <cfloat>
#include <cstdint>

// The arithmetic beneath the model: the x87 80-bit format, a 64-bit
// significand and a 15-bit exponent.
//
// Computed: Add, Mul, Div and ToDouble, inline in the path's header
// (x87_operations.h or soft_operations.h); below, the natural logarithm and
// the power (the C library's logl and powl on the x87 path, our own within
// one unit of the last place on the software path), truncation to an
// integer, and a decimal text's exact value rounded to the format.
// Rounding: every operation rounds to nearest, ties to even, with gradual
// underflow, as the x87 unit does at 64-bit precision; ToDouble rounds to the
// nearest double. The x87 path sets that mode itself for each computation,
// whatever other code left in the unit (Environment, below).
// Faults: each operation tests the flags right after it runs, so an invalid
// operation, a division by zero or an overflow (also to a double) ends the
// computation at the operation that raised it: it throws the fp::Fault
// (fault_flags.h), with the flags clear again. Underflow and inexact results
// pass.
// The path: where long double is the x87 format the processor computes (the
// reference, and fast; x87_operations.h); elsewhere, or when the build sets
// KADENZOR_SOFT_EXTENDED (-DKADENZOR_SOFT_EXTENDED=ON), SoftExtended computes
// the same numbers with integers (soft_operations.h). CMake chooses by what the
// compiler offers: the x87 path on x86-64 and i386; the software path on
// arm64, armel, armhf, mips64el, ppc64el, riscv64 and s390x. The software
// path's 128-bit integers are the compiler's where it has them (64-bit
// processors), else our own (uint128.h: armel, armhf, i386).
#if defined(KADENZOR_SOFT_EXTENDED)
#include "core/extended/soft_operations.h"
namespace kadenzor {
using Extended = SoftExtended;
}  // namespace kadenzor
#elif LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384 && (defined(__x86_64__) || defined(__i386__))
#define KADENZOR_X87 1
#include "core/extended/x87_operations.h"
namespace kadenzor {
using Extended = long double;
}  // namespace kadenzor
#else
#error "long double is not the x87 format here: configure with -DKADENZOR_SOFT_EXTENDED=ON"
#endif

namespace kadenzor::fp {

// The unit in the mode this contract computes in, for as long as an object
// lives: on the x87 path rounding to nearest, 64-bit precision and every fault
// masked, the caller's control word back at the end (the ABIs of x86-64 and
// Windows x64 have callees keep it); nothing on the software path. Each entry
// of the model that computes holds one. Resume sets the mode again after code
// that is not ours ran meanwhile (a prediction's emit).
class Environment {
public:
    Environment() noexcept : found_(EnterMode()) {}
    ~Environment() { LeaveMode(found_); }
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;
    Environment(Environment&&) = delete;
    Environment& operator=(Environment&&) = delete;

    static void Resume() noexcept { EnterMode(); }

private:
    UnitMode found_;
};

// Natural logarithm and power: the C library's logl and powl on the x87
// path, with the domain faults checked by us (extended.cpp); on the software
// path our own (soft_log_pow.cpp), which differ from those at most in the
// last bit.
Extended Log(Extended x);
Extended Pow(Extended base, Extended exponent);

// Truncates toward zero; a value that is not finite is an invalid operation.
std::int32_t Truncate(Extended v);

// The exact value of a decimal text of digits and a power of ten, no decimal
// point ("-123e-45"), rounded once to the format; ∞ beyond its range. It may
// leave the overflow or underflow flag raised: the caller decides what is out
// of range and clears them.
Extended FromDecimal(const char* text);

}  // namespace kadenzor::fp
