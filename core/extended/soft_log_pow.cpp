// The natural logarithm and the power on the software path, in integer
// arithmetic only, so that every processor gives the same bits.
//
// Method: ln x = E·ln 2 + ln m with m the significand brought into
// [3/4, 3/2), and ln m = 2·atanh(s) = 2s·(1 + s²/3 + s⁴/5 + …) with
// s = (m − 1)/(m + 1), |s| ≤ 1/5. x^y = e^z with z = y·ln x, and
// e^z = 2^k·e^r with r = z − k·ln 2 in [0, ln 2) and e^r = Σ r^n/n!.
// Both series run in 128-bit fixed point; ln x and z are kept as 128-bit
// significands with an exponent, so that neither loses relative precision
// near x = 1. The error before the one rounding to 64 bits is below 2^-96
// of the result (2^-32 units in the last place), so the result is the
// correctly rounded one unless the exact value lies that close to a halfway
// point. No table: the short series cost less than the rest of a prediction.
#include <array>
#include <bit>
#include <cfenv>
#include <cstdint>
#include <utility>

#include "core/extended/extended.h"
#include "core/extended/soft_log_constants.h"

namespace kadenzor::fp {
namespace {

using X = SoftExtended;

constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
constexpr int kBias = 16383;
constexpr Uint128 kTop = Uint128{1} << 127;

int LeadingZeros(Uint128 v) {
    const auto high = static_cast<std::uint64_t>(v >> 64);
    return high != 0 ? std::countl_zero(high)
                     : 64 + std::countl_zero(static_cast<std::uint64_t>(v));
}

// The top 128 bits of the 256-bit product a · b.
Uint128 MulHigh(Uint128 a, Uint128 b) {
    const Uint128 aHigh = a >> 64;
    const Uint128 aLow = static_cast<std::uint64_t>(a);
    const Uint128 bHigh = b >> 64;
    const Uint128 bLow = static_cast<std::uint64_t>(b);
    const Uint128 low = aLow * bLow;
    const Uint128 cross1 = aHigh * bLow;
    const Uint128 cross2 = aLow * bHigh;
    const Uint128 middle =
        (low >> 64) + static_cast<std::uint64_t>(cross1) + static_cast<std::uint64_t>(cross2);
    return aHigh * bHigh + (cross1 >> 64) + (cross2 >> 64) + (middle >> 64);
}

// ±sig · 2^exponent, with the top bit of sig set, or zero when sig is 0.
// Operations truncate: each loses less than 2^-126 of its result.
struct Wide {
    bool negative = false;
    int exponent = 0;
    Uint128 sig = 0;
};

Wide Normalized(bool negative, int exponent, Uint128 sig) {
    if (sig == 0) {
        return {};
    }
    const int zeros = LeadingZeros(sig);
    return {negative, exponent - zeros, sig << zeros};
}

Wide FromExtended(X v) {
    const int field = v.Exponent() == 0 ? 1 : v.Exponent();
    return Normalized(v.Negative(), field - kBias - 63 - 64, Uint128{v.Significand()} << 64);
}

Wide FromInt(int v) {
    const auto magnitude = static_cast<std::uint32_t>(v < 0 ? -static_cast<std::int64_t>(v) : v);
    return Normalized(v < 0, 0, magnitude);
}

Wide operator*(Wide a, Wide b) {
    if (a.sig == 0 || b.sig == 0) {
        return {};
    }
    // Both factors are at least 2^127, so the product's top half is at least 2^126.
    Uint128 high = MulHigh(a.sig, b.sig);
    int exponent = a.exponent + b.exponent + 128;
    if ((high & kTop) == 0) {
        high <<= 1;
        --exponent;
    }
    return {a.negative != b.negative, exponent, high};
}

Wide operator+(Wide a, Wide b) {
    if (b.sig == 0) {
        return a;
    }
    if (a.sig == 0) {
        return b;
    }
    if (a.exponent < b.exponent || (a.exponent == b.exponent && a.sig < b.sig)) {
        std::swap(a, b);
    }
    const int shift = a.exponent - b.exponent;
    const Uint128 aligned = shift >= 128 ? 0 : b.sig >> shift;
    if (a.negative == b.negative) {
        const Uint128 sum = a.sig + aligned;
        if (sum < a.sig) {
            return {a.negative, a.exponent + 1, (sum >> 1) | kTop};
        }
        return {a.negative, a.exponent, sum};
    }
    return Normalized(a.negative, a.exponent, a.sig - aligned);
}

X ToExtended(Wide v) { return RoundToExtended(v.negative, v.exponent, v.sig, false); }

Wide Ln2() { return {false, -128, (Uint128{constants::kLn2High} << 64) | constants::kLn2Low}; }

// floor(2^128 / (2j + 1)) for j = 1 … 27: the atanh series to 2^-128 for
// s² ≤ 1/25, since (1/25)^28 < 2^-130.
constexpr int kAtanhTerms = 27;
constexpr auto kOddReciprocals = [] {
    std::array<Uint128, kAtanhTerms + 1> r{};
    for (int j = 1; j <= kAtanhTerms; ++j) {
        r.at(j) = ~Uint128{0} / static_cast<unsigned>(2 * j + 1);
    }
    return r;
}();

// floor(2^126 / n!) for n = 0 … 30: e^r to 2^-128 for 0 ≤ r < ln 2, since
// (ln 2)^31 / 31! < 2^-129.
constexpr int kExpTerms = 30;
constexpr auto kFactorialReciprocals = [] {
    std::array<Uint128, kExpTerms + 1> r{};
    Uint128 factorial = 1;
    for (int n = 0; n <= kExpTerms; ++n) {
        factorial *= static_cast<unsigned>(n == 0 ? 1 : n);
        r.at(n) = (Uint128{1} << 126) / factorial;
    }
    return r;
}();

// num / den as a normalized Wide, for 0 < num < den < 2^66, by long division.
Wide Quotient(Uint128 num, Uint128 den) {
    // num · 2^shift in [den/2, den): the first quotient bit has weight 1/2.
    int shift = LeadingZeros(num) - LeadingZeros(den);
    if ((num << shift) >= den) {
        --shift;
    }
    Uint128 rest = num << shift;
    Uint128 q = 0;
    for (int produced = 0; produced < 128;) {
        // rest < den < 2^66, so 62 bits at a time stay within 128.
        const int step = produced + 62 <= 128 ? 62 : 128 - produced;
        rest <<= step;
        q = (q << step) | (rest / den);
        rest %= den;
        produced += step;
    }
    return {false, -128 - shift, q};
}

// ln x for a finite x > 0.
Wide LnWide(X x) {
    const Wide w = FromExtended(x);
    // x = M · 2^(e − 63), M the top 64 bits of the significand.
    const auto m = static_cast<std::uint64_t>(w.sig >> 64);
    int e = w.exponent + 64 + 63;
    Uint128 one = kIntegerBit;
    if (m >= (std::uint64_t{3} << 62)) {
        one <<= 1;  // m taken as M / 2^64, in [3/4, 1)
        ++e;
    }
    Wide lnM;
    if (m != one) {
        const bool below = m < one;
        const Uint128 num = below ? one - m : m - one;
        Wide s = Quotient(num, one + m);
        s.negative = below;
        // w = s² as a fraction of 2^128.
        const int shift = -(2 * s.exponent + 256);
        const Uint128 square = MulHigh(s.sig, s.sig);
        const Uint128 w2 = shift >= 128 ? 0 : square >> shift;
        Uint128 acc = kOddReciprocals.at(kAtanhTerms);
        for (int j = kAtanhTerms - 1; j >= 1; --j) {
            acc = kOddReciprocals.at(j) + MulHigh(w2, acc);
        }
        // 1 + Σ s^2j/(2j + 1), as a fraction of 2^127, times 2s.
        const Wide series{false, -127 + 1, kTop + (MulHigh(w2, acc) >> 1)};
        lnM = s * series;
    }
    return FromInt(e) * Ln2() + lnM;
}

// e^z, negated when negative. Over 2^14 in magnitude, e^z is beyond the range.
X ExpWide(Wide z, bool negative) {
    if (z.sig == 0) {
        return X::FromBits(negative, kBias, kIntegerBit);
    }
    if (z.exponent + 128 > 14) {
        if (!z.negative) {
            SoftFaultFlags() |= FE_OVERFLOW;
            return X::FromBits(negative, 0x7FFF, kIntegerBit);
        }
        return X::FromBits(negative, 0, 0);
    }
    // z in fixed point with 112 fraction bits; |z| < 2^14 fits.
    const int shift = -(z.exponent + 112);
    const Uint128 magnitude = shift >= 128 ? 0 : z.sig >> shift;
    const Uint128 ln2 = (Uint128{constants::kLn2FixedHigh} << 64) | constants::kLn2FixedLow;
    // z = k · ln 2 + r with k = floor(z / ln 2), so r in [0, ln 2).
    auto k = static_cast<int>(magnitude / ln2);
    Uint128 r = magnitude % ln2;
    if (z.negative) {
        k = -k;
        if (r != 0) {
            --k;
            r = ln2 - r;
        }
    }
    // r as a fraction of 2^128, and e^r in [1, 2) as a fraction of 2^126.
    const Uint128 r128 = r << 16;
    Uint128 acc = kFactorialReciprocals.at(kExpTerms);
    for (int n = kExpTerms - 1; n >= 0; --n) {
        acc = kFactorialReciprocals.at(n) + MulHigh(r128, acc);
    }
    return RoundToExtended(negative, k - 126, acc, false);
}

enum class Kind { Zero, Finite, Inf, NaN };

Kind KindOf(X v) {
    if (v.Exponent() == 0x7FFF) {
        return (v.Significand() << 1) == 0 ? Kind::Inf : Kind::NaN;
    }
    return v.Significand() == 0 ? Kind::Zero : Kind::Finite;
}

X Infinity(bool negative) { return X::FromBits(negative, 0x7FFF, kIntegerBit); }
X Zero(bool negative) { return X::FromBits(negative, 0, 0); }
X One() { return X::FromBits(false, kBias, kIntegerBit); }

// The x87 "indefinite" NaN of an invalid operation.
X Invalid() {
    SoftFaultFlags() |= FE_INVALID;
    return X::FromBits(true, 0x7FFF, 0xC000000000000000U);
}

// A NaN operand passes on quiet; a signalling one is an invalid operation.
X PassNaN(X v) {
    const std::uint64_t quietBit = kIntegerBit >> 1;
    if ((v.Significand() & quietBit) == 0) {
        SoftFaultFlags() |= FE_INVALID;
    }
    return X::FromBits(v.Negative(), 0x7FFF, v.Significand() | quietBit);
}

enum class Parity { NotInteger, Even, Odd };

// Whether a finite y is an integer, and if so whether it is odd.
Parity ParityOf(X y) {
    if (y.Significand() == 0) {
        return Parity::Even;
    }
    const int e = (y.Exponent() == 0 ? 1 : y.Exponent()) - kBias;
    if (e < 0) {
        return Parity::NotInteger;
    }
    if (e > 63) {
        return Parity::Even;
    }
    // The bit of weight 1 is bit 63 − e; everything below it is fraction.
    const std::uint64_t units = y.Significand() >> (63 - e);
    if (e < 63 && (y.Significand() << (e + 1)) != 0) {
        return Parity::NotInteger;
    }
    return (units & 1) != 0 ? Parity::Odd : Parity::Even;
}

bool MagnitudeBelowOne(X v) { return Abs(v) < One(); }

X LogOf(X x) {
    switch (KindOf(x)) {
        case Kind::NaN:
            return PassNaN(x);
        case Kind::Zero:
            SoftFaultFlags() |= FE_DIVBYZERO;
            return Infinity(true);
        case Kind::Inf:
            return x.Negative() ? Invalid() : x;
        case Kind::Finite:
            break;
    }
    if (x.Negative()) {
        return Invalid();
    }
    return ToExtended(LnWide(x));
}

// The cases of pow that C's Annex F names, other than a finite non-zero base
// with a finite non-zero exponent.
bool SpecialPow(X base, X exponent, X& result) {
    const Kind kb = KindOf(base);
    const Kind ke = KindOf(exponent);
    if (ke == Kind::Zero || base == One()) {
        result = One();
        return true;
    }
    if (kb == Kind::NaN || ke == Kind::NaN) {
        result = PassNaN(kb == Kind::NaN ? base : exponent);
        return true;
    }
    if (ke == Kind::Inf) {
        if (base == SoftExtended(-1)) {
            result = One();
        } else {
            const bool grows = MagnitudeBelowOne(base) == exponent.Negative();
            result = grows ? Infinity(false) : Zero(false);
        }
        return true;
    }
    const bool odd = ParityOf(exponent) == Parity::Odd;
    if (kb == Kind::Zero) {
        if (exponent.Negative()) {
            SoftFaultFlags() |= FE_DIVBYZERO;
            result = Infinity(odd && base.Negative());
        } else {
            result = Zero(odd && base.Negative());
        }
        return true;
    }
    if (kb == Kind::Inf) {
        const bool negative = odd && base.Negative();
        result = exponent.Negative() ? Zero(negative) : Infinity(negative);
        return true;
    }
    return false;
}

X PowOf(X base, X exponent) {
    X result;
    if (SpecialPow(base, exponent, result)) {
        return result;
    }
    bool negative = false;
    if (base.Negative()) {
        const Parity parity = ParityOf(exponent);
        if (parity == Parity::NotInteger) {
            return Invalid();
        }
        negative = parity == Parity::Odd;
        base = Abs(base);
    }
    return ExpWide(FromExtended(exponent) * LnWide(base), negative);
}

}  // namespace

SoftExtended Log(SoftExtended x) {
    const SoftExtended r = LogOf(x);
    CheckFaults();
    return r;
}

SoftExtended Pow(SoftExtended base, SoftExtended exponent) {
    const SoftExtended r = PowOf(base, exponent);
    CheckFaults();
    return r;
}

}  // namespace kadenzor::fp
