#pragma once

#include <cfenv>

#include "core/extended/extended.h"

namespace kadenzor {

// Leaves every fault flag raised, on the SSE unit and on the unit the core
// computes with, as code outside the core may.
inline void RaiseEveryFault() {
    std::feraiseexcept(FE_ALL_EXCEPT);
    const Extended zero = fp::Pin(Extended{0.0});
    fp::Pin(zero / zero);
    fp::Pin(Extended{1.0} / zero);
    Extended huge = fp::Pin(Extended{1e308});
    for (int i = 0; i < 5; ++i) {
        huge = fp::Pin(huge * huge);
    }
}

}  // namespace kadenzor
