#pragma once

#include <optional>
#include <string_view>

// Reads back an output field's text, strictly: "Überlauf", or an optional "-"
// and "H:MM:SS" (hours 0–9) or "HH:MM:SS" (hours 10–99) with minutes and
// seconds 00–59.
namespace kadenzor::fuzz {

struct TimeText {
    bool overflow = false;
    bool negative = false;
    long seconds = 0;
};

std::optional<TimeText> ReadTimeText(std::string_view text);

}  // namespace kadenzor::fuzz
