#pragma once

#include <cfenv>

// The faults the checked operations stop at, and how they end a computation;
// shared by the x87 and the software unit.
namespace kadenzor::fp {

inline constexpr int kFaults = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;

// Throws EInvalidOp or EOverflow for a raised flag and leaves the flags clear,
// so that the next command starts in a clean environment.
[[noreturn]] void ThrowFault(int flags);

}  // namespace kadenzor::fp
