#pragma once

#include "core/exceptions.h"
#include "core/extended/fault_flags.h"

// The model's exception for the fault its arithmetic stopped at. Each entry
// of the model that computes hands an fp::Fault to this, so that only the
// model's own exceptions leave it.
namespace kadenzor {

[[noreturn]] inline void ThrowModelFault(fp::Fault fault) {
    if (fault == fp::Fault::kOverflow) {
        throw EOverflow();
    }
    throw EInvalidOp();
}

}  // namespace kadenzor
