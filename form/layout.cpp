/*
 * Looks components up in the kComponents table by name, by the input or race they carry, and by
 * tab position.
 */
#include "form/layout.h"

#include <algorithm>
#include <stdexcept>

namespace kadenzor::form {

const Component* Find(std::string_view name) {
    const auto* found = std::ranges::find(kComponents, name, &Component::name);
    return found == kComponents.end() ? nullptr : found;
}

const Component& FieldOf(Input input) {
    // Wrapping input in std::optional lets it compare with the member directly; a component
    // without an input never matches.
    const auto* found = std::ranges::find(kComponents, std::optional(input), &Component::input);
    if (found == kComponents.end()) {
        throw std::logic_error("no field holds this input");
    }
    return *found;
}

const Component& FieldOf(Target target) {
    const auto* found = std::ranges::find(kComponents, std::optional(target), &Component::target);
    if (found == kComponents.end()) {
        throw std::logic_error("no field shows this race");
    }
    return *found;
}

std::array<const Component*, kTabStops> TabOrder() {
    std::array<const Component*, kTabStops> order{};
    for (const Component& component : kComponents) {
        if (component.tabOrder >= 0) {
            // Each focusable component lands at the index its tabOrder gives; at throws if a
            // tabOrder reaches kTabStops, and a repeated one overwrites the earlier.
            order.at(static_cast<std::size_t>(component.tabOrder)) = &component;
        }
    }
    return order;
}

}  // namespace kadenzor::form
