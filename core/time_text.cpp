#include "core/time_text.h"

#include <cstdint>

#include "core/arithmetic_fault.h"
#include "core/extended/extended.h"

namespace kadenzor {
namespace {

constexpr const char* kOverflow = "Überlauf";

void AppendTwoDigits(std::string& text, std::int32_t value) {
    text += static_cast<char>('0' + value / 10);
    text += static_cast<char>('0' + value % 10);
}

// The text of a duration that is not negative.
std::string FormatMagnitude(Extended x) {
    // The reciprocals are extended values, folded at build time on the x87 path.
    const Extended hours = x * (Extended{1} / 3600);
    // ∞ is not an overflow: it goes on and fails in the truncation.
    if (IsFinite(x) && hours >= 100) {
        return kOverflow;
    }
    std::int32_t h = fp::Truncate(hours);
    const Extended rest = x - Extended(3600 * h);
    std::int32_t m = fp::Truncate(rest * (Extended{1} / 60));
    std::int32_t s = fp::Truncate(rest - Extended(60 * m) + 0.5);
    if (s == 60) {
        s = 0;
        ++m;
    }
    if (m == 60) {
        m = 0;
        ++h;
    }
    if (h >= 100) {
        return kOverflow;
    }
    std::string text = std::to_string(h);
    text += ':';
    AppendTwoDigits(text, m);
    text += ':';
    AppendTwoDigits(text, s);
    return text;
}

}  // namespace

std::string FormatTime(double seconds) try {
    const fp::Environment environment;
    // Pinned after the mode is set: the arithmetic of FormatMagnitude is not
    // checked, and nothing else keeps it from being moved before.
    const Extended x = fp::Pin(Extended{seconds});
    if (seconds < 0) {
        std::string text = FormatMagnitude(-x);
        if (text == kOverflow || text == "0:00:00") {
            return text;
        }
        return '-' + text;
    }
    return FormatMagnitude(x);
} catch (const fp::Fault& fault) {
    ThrowModelFault(fault);
}

}  // namespace kadenzor
