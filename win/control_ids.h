#pragma once

#include <cstddef>
#include <optional>

#include "form/layout.h"

// Each component of form::kComponents is a child control whose ID is 1000
// plus its index there (Label1 is 1000, Edit1 1016, berechnen 1018,
// ScrollBar1 1027), so that the window and the programs that drive it find
// the same control without a list of their own.
namespace kadenzor::win {

inline constexpr int kFirstControlId = 1000;

inline int ControlId(std::size_t index) { return kFirstControlId + static_cast<int>(index); }

// The index in form::kComponents of the control with that ID, or none for an
// ID that is no component's.
inline std::optional<std::size_t> ComponentIndex(int controlId) {
    if (controlId < kFirstControlId ||
        controlId >= kFirstControlId + static_cast<int>(form::kComponents.size())) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(controlId - kFirstControlId);
}

}  // namespace kadenzor::win
