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
// flags, which costs as much again; only logl's are read so
// (CheckLibraryFaults), as glibc reports its faults in the SSE flags (its
// domain errors Log tests itself first, extended.cpp).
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

// The x87 control word's rounding, precision and fault-mask bits, and what
// the path computes with: rounding to nearest, 64-bit precision, every fault
// masked (the operations test the flags instead). Linux starts a program so;
// Windows x64 starts it at 53-bit precision (0x027F, which mingw-w64's start
// resets and msvcrt's _fpreset sets again), Direct3D 9 sets 24 bits, and any
// C runtime or DLL may leave another word. The other bits stay as they are.
using UnitMode = std::uint16_t;
inline constexpr UnitMode kModeBits = 0x0F3F;
inline constexpr UnitMode kMode = 0x033F;

// Sets the path's mode where the control word holds another; gives the word
// it found.
inline UnitMode EnterMode() noexcept {
    UnitMode found = 0;
    asm volatile("fnstcw %0" : "=m"(found)::"memory");
    if ((found & kModeBits) != kMode) {
        const auto ours = static_cast<UnitMode>((found & ~kModeBits) | kMode);
        asm volatile("fldcw %0" ::"m"(ours) : "memory");
    }
    return found;
}

// Puts back the word EnterMode found.
inline void LeaveMode(UnitMode found) noexcept {
    if ((found & kModeBits) != kMode) {
        asm volatile("fldcw %0" ::"m"(found) : "memory");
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
