#pragma once

#include <cstdint>

#include "core/extended/uint128.h"

// The x87 80-bit format computed with integers, for processors without it: a
// sign, a 15-bit biased exponent and a 64-bit significand whose top bit is
// the integer bit. Every operation rounds to nearest, ties to even, with
// gradual underflow, as the x87 unit does at its default precision. Faults
// are recorded in sticky flags, like the unit's status word (FE_INVALID,
// FE_DIVBYZERO, FE_OVERFLOW from <cfenv>); underflow and inexact results
// are not recorded.
namespace kadenzor {

class SoftExtended {
public:
    constexpr SoftExtended() = default;
    // Exact, and implicit like the conversions to long double it replaces.
    SoftExtended(double value);
    SoftExtended(int value);

    static constexpr SoftExtended FromBits(bool negative, std::uint16_t exponent,
                                           std::uint64_t significand) {
        SoftExtended v;
        v.significand_ = significand;
        v.signExponent_ = static_cast<std::uint16_t>((negative ? 0x8000U : 0U) | exponent);
        return v;
    }

    [[nodiscard]] bool Negative() const { return (signExponent_ & 0x8000U) != 0; }
    [[nodiscard]] std::uint16_t Exponent() const { return signExponent_ & 0x7FFFU; }
    [[nodiscard]] std::uint64_t Significand() const { return significand_; }

    // Rounds to the nearest double; beyond the double range is ∞ and raises
    // the overflow flag.
    [[nodiscard]] double ToDouble() const;

private:
    std::uint64_t significand_ = 0;
    std::uint16_t signExponent_ = 0;
};

// The sticky fault flags of this thread.
int& SoftFaultFlags() noexcept;

SoftExtended operator+(SoftExtended a, SoftExtended b);
SoftExtended operator-(SoftExtended a, SoftExtended b);
SoftExtended operator*(SoftExtended a, SoftExtended b);
SoftExtended operator/(SoftExtended a, SoftExtended b);
SoftExtended operator-(SoftExtended a);

// IEEE comparisons: a NaN is unordered, −0 equals +0.
bool operator<(SoftExtended a, SoftExtended b);
bool operator<=(SoftExtended a, SoftExtended b);
bool operator==(SoftExtended a, SoftExtended b);
inline bool operator>(SoftExtended a, SoftExtended b) { return b < a; }
inline bool operator>=(SoftExtended a, SoftExtended b) { return b <= a; }

bool IsNaN(SoftExtended v);
bool IsInf(SoftExtended v);
bool IsFinite(SoftExtended v);
SoftExtended Abs(SoftExtended v);

// The value times 2^n, rounded (the x87 fscale with an integer n).
SoftExtended Scale(SoftExtended v, int n);

// Toward zero, and to nearest with halves away from zero (truncl, roundl).
SoftExtended Trunc(SoftExtended v);
SoftExtended RoundHalfAway(SoftExtended v);

// A finite value with |v| < 2^31, truncated.
std::int32_t TruncateToInt(SoftExtended v);

// A finite non-zero value as m · 2^e with m in [0.5, 1) (frexpl).
SoftExtended Frexp(SoftExtended v, int& exponent);

// Rounds sig · 2^exponent, or a little more when sticky is set, to the
// format; for conversions from wider formats.
SoftExtended RoundToExtended(bool negative, int exponent, Uint128 sig, bool sticky);

}  // namespace kadenzor
