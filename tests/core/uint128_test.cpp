// Uint128Pair, the 128-bit integers of 32-bit processors: every operation
// against the compiler's own 128-bit type where there is one (so on x86-64
// in every build), long division's rare corrections by worked examples, and
// the identities of division on every processor.
#include "core/extended/uint128.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <ostream>

#include "tests/split_mix64.h"

namespace kadenzor {

// Prints the two 64-bit halves in hex with an underscore between them, so 2^64 shows as 0x1_0. It
// switches back to decimal afterwards. It lives in the class's namespace so that gtest finds it by
// argument-dependent lookup.
void PrintTo(const Uint128Pair& v, std::ostream* out) {
    const auto high = static_cast<std::uint64_t>(v >> 64);
    const auto low = static_cast<std::uint64_t>(v);
    *out << std::hex << "0x" << high << '_' << low << std::dec;
}

namespace {

// Forms high · 2^64 + low. For example, Make(1, 1) is 2^64 + 1.
constexpr Uint128Pair Make(std::uint64_t high, std::uint64_t low) {
    return (Uint128Pair{high} << 64) | low;
}

class Random : public testing::SplitMix64 {
public:
    // A fixed seed draws the same operands on every run, so a failing index i can be reproduced.
    Random() : SplitMix64(20261216) {}

    // 32-bit digits drawn from the values where carries, borrows and the
    // quotient estimate go wrong, or at random; then cut to a random length.
    Uint128Pair Operand() {
        constexpr std::array<std::uint32_t, 8> kEdges = {
            0, 1, 2, 0x7FFFFFFF, 0x80000000, 0x80000001, 0xFFFFFFFE, 0xFFFFFFFF};
        Uint128Pair v = 0;
        for (int i = 0; i < 4; ++i) {
            const std::uint64_t r = Next();
            // The low bit of the draw chooses between one of the eight edge digits and the high 32
            // bits of the draw.
            const std::uint32_t digit = (r & 1) != 0 ? kEdges.at((r >> 1) % kEdges.size())
                                                     : static_cast<std::uint32_t>(r >> 32);
            v = (v << 32) | digit;
        }
        // A right shift by 0 to 127 bits gives operands of every length, so short divisors and
        // dividends shorter than their divisors both occur.
        return v >> static_cast<int>(Next() % 128);
    }
};

constexpr int kRounds = 200000;

TEST(Uint128Pair, DivisionByWorkedExamples) {
    struct Case {
        Uint128Pair dividend, divisor, quotient, remainder;
    };
    // The first three need the long division's add-back step.
    const std::array cases = {
        Case{Make(0x80000000FFFFFFFD, 0x00000000FFFFFFFF),
             Make(0, 0x80000000FFFFFFFD) << 32 | 0xFFFFFFFE, 0xFFFFFFFF,
             Make(0x80000000, 0x00000000FFFFFFFD)},
        Case{Make(0xFFFFFFFFFFFFFFFF, 0), Make(3, 0x0000000300000002), 0x55555554FFFFFFFF,
             Make(2, 0x5555555900000002)},
        Case{Make(0x2, 0x00000001FFFFFFFF) << 32 | 0x7FFFFFFF, Make(0x80000000, 0x7FFFFFFFFFFFFFFD),
             3, Make(0x80000000, 0x7FFFFFFF80000008)},
        Case{~Uint128Pair{0}, 3, Make(0x5555555555555555, 0x5555555555555555), 0},
        Case{~Uint128Pair{0}, Make(1, 1), 0xFFFFFFFFFFFFFFFF, 0},
        Case{~Uint128Pair{0}, Make(0x8000000000000000, 5), 1,
             Make(0x7FFFFFFFFFFFFFFF, 0xFFFFFFFFFFFFFFFA)},
        Case{12, 13, 0, 12},
    };
    for (const Case& c : cases) {
        // Quotient and remainder are checked separately against the listed values.
        EXPECT_EQ(c.dividend / c.divisor, c.quotient);
        EXPECT_EQ(c.dividend % c.divisor, c.remainder);
    }
}

TEST(Uint128Pair, ProductsByWorkedExamples) {
    // (2^64 − 1)² = 2^128 − 2^65 + 1, and products wrap modulo 2^128.
    const Uint128Pair max64 = 0xFFFFFFFFFFFFFFFFU;
    EXPECT_EQ(max64 * max64, Make(0xFFFFFFFFFFFFFFFE, 1));
    // (2^128 − 1)² = 2^256 − 2^129 + 1, which is 1 modulo 2^128.
    EXPECT_EQ(~Uint128Pair{0} * ~Uint128Pair{0}, 1);
    // 2^64 · 2^64 = 2^128, which wraps to 0.
    EXPECT_EQ(Make(1, 0) * Make(1, 0), 0);
}

TEST(Uint128Pair, DivisionInvertsMultiplication) {
    Random random;
    for (int i = 0; i < kRounds; ++i) {
        const Uint128Pair a = random.Operand();
        Uint128Pair b = random.Operand();
        // A zero divisor is replaced by 1 because division by zero is not part of the test.
        if (b == 0) {
            b = 1;
        }
        const Uint128Pair q = a / b;
        const Uint128Pair r = a % b;
        // r < b together with q · b + r = a fixes q and r uniquely, so this check needs no
        // reference type and runs on every processor.
        ASSERT_LT(r, b) << i;
        ASSERT_EQ(q * b + r, a) << i;
    }
}

#if defined(__SIZEOF_INT128__)
// __extension__ keeps pedantic builds from warning about the compiler-specific type.
__extension__ using Native = unsigned __int128;

Native ToNative(Uint128Pair v) {
    // Rebuilds the value from its two 64-bit halves.
    return (Native{static_cast<std::uint64_t>(v >> 64)} << 64) | static_cast<std::uint64_t>(v);
}

TEST(Uint128Pair, EqualsTheCompilersType) {
    Random random;
    for (int i = 0; i < kRounds; ++i) {
        const Uint128Pair a = random.Operand();
        const Uint128Pair b = random.Operand();
        const Native na = ToNative(a);
        const Native nb = ToNative(b);
        // Shift count in 0 to 127, which is in range for both types.
        const int n = static_cast<int>(random.Next() % 128);
        ASSERT_EQ(ToNative(a + b), na + nb) << i;
        ASSERT_EQ(ToNative(a - b), na - nb) << i;
        ASSERT_EQ(ToNative(a * b), na * nb) << i;
        ASSERT_EQ(ToNative(a << n), na << n) << i;
        ASSERT_EQ(ToNative(a >> n), na >> n) << i;
        ASSERT_EQ(a < b, na < nb) << i;
        ASSERT_EQ(a == b, na == nb) << i;
        // Division and remainder are compared only for nonzero divisors.
        if (b != 0) {
            ASSERT_EQ(ToNative(a / b), na / nb) << i;
            ASSERT_EQ(ToNative(a % b), na % nb) << i;
        }
    }
}
#endif

}  // namespace
}  // namespace kadenzor
