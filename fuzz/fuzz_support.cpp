/*
 * Reports broken properties and renders doubles for the fuzz targets. Fail writes the property and
 * a printable form of the detail to stderr, then aborts.
 */
#include "fuzz/fuzz_support.h"

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace kadenzor::fuzz {

void Fail(std::string_view what, std::string_view detail) {
    // Bytes outside printable ASCII as \xNN: field texts hold anything.
    std::string shown;
    for (const char c : detail) {
        if (c >= ' ' && c <= '~') {
            shown += c;
        } else {
            std::array<char, 8> escaped{};
            // Eight bytes hold "\xNN" and its terminating NUL.
            std::snprintf(escaped.data(), escaped.size(), "\\x%02X", static_cast<unsigned char>(c));
            shown += escaped.data();
        }
    }
    std::fprintf(stderr, "FAILED: %.*s\n  %s\n", static_cast<int>(what.size()), what.data(),
                 shown.c_str());
    std::abort();
}

std::string Describe(double value) {
    std::array<char, 64> text{};
    // %.17g gives enough digits to tell any two doubles apart, and the 16 hex digits show the
    // exact bits, sign of zero and NaN payload included.
    std::snprintf(text.data(), text.size(), "%.17g (bits %016llx)", value,
                  static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(value)));
    return text.data();
}

}  // namespace kadenzor::fuzz
