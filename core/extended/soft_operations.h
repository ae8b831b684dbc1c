#pragma once

#include "core/extended/fault_flags.h"
#include "core/extended/soft_extended.h"

// The checked operations on SoftExtended: each runs and then tests the
// software unit's flags, as on the x87 unit.
namespace kadenzor::fp {

inline int RaisedFaults() noexcept { return SoftFaultFlags() & kFaults; }

inline void ClearFaults() noexcept { SoftFaultFlags() = 0; }

inline void CheckFaults() {
    const int flags = RaisedFaults();
    if (flags != 0) {
        ThrowFault(flags);
    }
}

// The software unit has no mode to set: it always computes as extended.h says.
struct UnitMode {};
inline UnitMode EnterMode() noexcept { return {}; }
inline void LeaveMode(UnitMode /*found*/) noexcept {}

inline SoftExtended Pin(SoftExtended v) noexcept { return v; }

inline SoftExtended Add(SoftExtended a, SoftExtended b) {
    const SoftExtended r = a + b;
    CheckFaults();
    return r;
}

inline SoftExtended Mul(SoftExtended a, SoftExtended b) {
    const SoftExtended r = a * b;
    CheckFaults();
    return r;
}

inline SoftExtended Div(SoftExtended a, SoftExtended b) {
    const SoftExtended r = a / b;
    CheckFaults();
    return r;
}

inline double ToDouble(SoftExtended v) {
    const double r = v.ToDouble();
    CheckFaults();
    return r;
}

}  // namespace kadenzor::fp
