#pragma once

#include <cfenv>
#include <cmath>
#include <cstdint>

#include "core/extended/fault_flags.h"

// The checked operations on the x87 unit: each runs and then tests the unit's
// own flags. The empty asm statements pin every operand and result in a
// register at that point: the compiler can then neither fold an operation at
// build time (where no flag would be raised) nor move it past the flag test.
namespace kadenzor::fp {

// The fault flags of the x87 unit, where our own extended-precision operations
// and glibc's powl raise theirs. Read inline: fetestexcept also reads the SSE
// flags, which costs as much again; only logl needs that (CheckLibraryFaults),
// as glibc reports its domain errors in the SSE flags.
inline int RaisedFaults() noexcept {
    std::uint16_t status = 0;
    asm volatile("fnstsw %0" : "=am"(status)::"memory");
    return status & kFaults;
}

// Drops stale fault flags left by code that is not ours.
inline void ClearFaults() noexcept {
    if (std::fetestexcept(kFaults) != 0) {
        std::feclearexcept(kFaults);
    }
}

inline void CheckFaults() {
    const int flags = RaisedFaults();
    if (flags != 0) {
        ThrowFault(flags);
    }
}

inline void CheckLibraryFaults() {
    const int flags = std::fetestexcept(kFaults);
    if (flags != 0) {
        ThrowFault(flags);
    }
}

inline long double Pin(long double v) noexcept {
    asm volatile("" : "+t"(v)::"memory");
    return v;
}

inline long double Add(long double a, long double b) {
    const long double r = Pin(Pin(a) + Pin(b));
    CheckFaults();
    return r;
}

inline long double Mul(long double a, long double b) {
    const long double r = Pin(Pin(a) * Pin(b));
    CheckFaults();
    return r;
}

inline long double Div(long double a, long double b) {
    const long double r = Pin(Pin(a) / Pin(b));
    CheckFaults();
    return r;
}

// Rounds to the nearest double; a value beyond the double range overflows.
// The result is pinned where doubles live: in an SSE register on x86-64; in
// memory on i386, whose doubles are computed on the x87 unit, so that the
// store rounds it (in a register it would keep its 64-bit significand).
inline double ToDouble(long double v) {
    auto r = static_cast<double>(Pin(v));
#if defined(__SSE2_MATH__)
    asm volatile("" : "+x"(r)::"memory");
#else
    asm volatile("" : "+m"(r)::"memory");
#endif
    CheckFaults();
    return r;
}

}  // namespace kadenzor::fp

// The names SoftExtended has, for code written for both paths.
namespace kadenzor {
inline bool IsInf(long double v) { return std::isinf(v); }
inline bool IsFinite(long double v) { return std::isfinite(v); }
}  // namespace kadenzor
