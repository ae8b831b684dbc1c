#include "fuzz/fuzz_support.h"

#include <bit>
#include <cfenv>
#include <cfloat>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace kadenzor::fuzz {

void Fail(std::string_view what, std::string_view detail) {
    // Bytes outside printable ASCII as \xNN: field texts hold anything.
    std::string shown;
    for (const char c : detail) {
        if (c >= ' ' && c <= '~') {
            shown += c;
        } else {
            std::array<char, 8> escaped{};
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
    std::snprintf(text.data(), text.size(), "%.17g (bits %016llx)", value,
                  static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(value)));
    return text.data();
}

void RaiseStaleFaults() {
    // glibc raises some flags on the SSE unit only; long double arithmetic
    // raises them on the x87 unit, where the core tests its own operations.
    std::feraiseexcept(FE_ALL_EXCEPT);
    volatile long double big = LDBL_MAX;
    volatile long double zero = 0.0L;
    volatile long double inf = std::numeric_limits<long double>::infinity();
    // Overflow, division by zero and an invalid operation, in one go.
    volatile long double sink = big * 2 + 1 / zero + (inf - inf);
    static_cast<void>(sink);
}

}  // namespace kadenzor::fuzz
