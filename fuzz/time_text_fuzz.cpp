// The time text of any double. Input: up to eight bytes, the double's bits
// (little-endian, missing bytes zero).

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include "core/exceptions.h"
#include "core/time_text.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/time_text_form.h"
#include "tests/core/stale_faults.h"

namespace kadenzor::fuzz {
namespace {

// Seconds are rounded half up, so at or above this magnitude the text would
// need 100 hours.
constexpr double kOverflowFrom = 359999.5;

struct Outcome {
    bool invalid = false;
    std::string text;
    bool operator==(const Outcome&) const = default;
};

Outcome Format(double seconds, bool staleFaults) {
    if (staleFaults) {
        RaiseEveryFault();
    }
    try {
        return {false, FormatTime(seconds)};
    } catch (const EInvalidOp& e) {
        return {true, e.Message()};
    } catch (const Exception& e) {
        Fail("unexpected failure: " + e.Message(), Describe(seconds));
    }
}

void Check(double seconds) {
    const std::string shown = Describe(seconds);
    const Outcome outcome = Format(seconds, false);
    if (!(Format(seconds, true) == outcome)) {
        Fail("stale floating-point flags change the text", shown);
    }
    if (!std::isfinite(seconds)) {
        if (!outcome.invalid || outcome.text != "Ungültige Gleitkommaoperation") {
            Fail("not finite, yet no invalid operation", shown + " gave " + outcome.text);
        }
        return;
    }
    if (outcome.invalid) {
        Fail("invalid operation on a finite duration", shown);
    }
    const std::optional<TimeText> time = ReadTimeText(outcome.text);
    if (!time) {
        Fail("malformed time text", shown + " gave " + outcome.text);
    }
    const double magnitude = std::fabs(seconds);
    if (time->overflow != (magnitude >= kOverflowFrom)) {
        Fail("overflow at the wrong magnitude", shown + " gave " + outcome.text);
    }
    if (time->overflow) {
        return;
    }
    // Exact in extended precision: the text's whole seconds lie within one
    // second of the magnitude. Half up: a tie reads back half a second above.
    const long double off =
        static_cast<long double>(time->seconds) - static_cast<long double>(magnitude);
    if (!(off > -0.5L && off <= 0.5L)) {
        Fail("text is not the magnitude rounded half up", shown + " gave " + outcome.text);
    }
    if (time->negative != (seconds < 0 && time->seconds != 0)) {
        Fail("minus sign on the wrong text", shown + " gave " + outcome.text);
    }
}

}  // namespace
}  // namespace kadenzor::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::array<std::uint8_t, sizeof(double)> bits{};
    if (size > 0) {
        std::memcpy(bits.data(), data, std::min(size, bits.size()));
    }
    kadenzor::fuzz::Check(std::bit_cast<double>(bits));
    return 0;
}
