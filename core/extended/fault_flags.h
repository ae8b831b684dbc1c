#pragma once

#include <cfenv>

// The faults the checked operations stop at, and how they end a computation;
// shared by the x87 and the software unit.
namespace kadenzor::fp {

inline constexpr int kFaults = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;

// What ended a computation, thrown as a value: the arithmetic knows no
// exception classes of the model, which turns it into its own. A division by
// zero is an invalid operation.
enum class Fault { kInvalidOperation, kOverflow };

// Throws the Fault of the raised flags (an overflow without an invalid
// operation is an overflow) and leaves the flags clear, so that the next
// command starts in a clean environment.
[[noreturn]] void ThrowFault(int flags);

}  // namespace kadenzor::fp
