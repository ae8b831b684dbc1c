/*
 * Implements the x87 80-bit format with integers: a sign, a 15-bit exponent field and a 64-bit
 * significand with a stored integer bit. Each operation sorts its operands into zero, finite,
 * infinite or NaN and settles the special cases first. Finite operands are unpacked to a
 * significand normalised at bit 63 and a binary exponent. They are combined exactly, or with a
 * sticky bit, in 128 bits, and rounded once by RoundToExtended. Faults are OR-ed into the
 * thread-local flags from SoftFaultFlags, and nothing here clears them.
 */
#include "core/extended/soft_extended.h"

#include <bit>
#include <cfenv>
#include <utility>

namespace kadenzor {
namespace {

constexpr int kBias = 16383;
constexpr int kMaxExponentField = 0x7FFF;
// A normal value has this bit set and a denormal has it clear; unlike a double's, it is stored in
// the significand.
constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;

// A finite value as sig · 2^exponent, sig normalised to its top bit 63.
struct Finite {
    bool negative;
    int exponent;
    std::uint64_t sig;
};

enum class Kind { Zero, Finite, Inf, NaN };

Kind KindOf(SoftExtended v) {
    if (v.Exponent() == kMaxExponentField) {
        // Infinity has only the integer bit set, so shifting that bit out leaves zero; any other
        // bit set there makes a NaN.
        return (v.Significand() << 1) == 0 ? Kind::Inf : Kind::NaN;
    }
    return v.Significand() == 0 ? Kind::Zero : Kind::Finite;
}

Finite Unpack(SoftExtended v) {
    // A denormal has the exponent of the smallest normal, without its integer bit.
    const int field = v.Exponent() == 0 ? 1 : v.Exponent();
    const int shift = std::countl_zero(v.Significand());
    // 1.0 has field 16383 and significand 2^63, giving exponent −63, so sig · 2^exponent = 1. A
    // denormal's significand is shifted up to bit 63, and its exponent is lowered by as much.
    return {v.Negative(), field - kBias - 63 - shift, v.Significand() << shift};
}

SoftExtended Infinity(bool negative) {
    return SoftExtended::FromBits(negative, 0x7FFF, kIntegerBit);
}
SoftExtended Zero(bool negative) { return SoftExtended::FromBits(negative, 0, 0); }

// The x87 "indefinite" NaN that an invalid operation gives.
SoftExtended Invalid() {
    SoftFaultFlags() |= FE_INVALID;
    return SoftExtended::FromBits(true, 0x7FFF, 0xC000000000000000U);
}

SoftExtended QuietNaN(SoftExtended a) {
    return SoftExtended::FromBits(a.Negative(), 0x7FFF, a.Significand() | (kIntegerBit >> 1));
}

int LeadingZeros(Uint128 v) {
    const auto high = static_cast<std::uint64_t>(v >> 64);
    return high != 0 ? std::countl_zero(high)
                     : 64 + std::countl_zero(static_cast<std::uint64_t>(v));
}

// A rounded result: m · 2^lsb with m below 2^precision.
struct Rounded {
    std::uint64_t m;
    int lsb;
};

// Rounds sig · 2^exponent (plus a little when sticky) to precision bits with
// normal exponents from minExponent on, to nearest, ties to even.
Rounded Round(int exponent, Uint128 sig, bool sticky, int precision, int minExponent) {
    // top is the power of two of the leading bit, and lsb is that of the last kept bit, held at
    // minExponent − (precision − 1) below the normal range. For 1.0 at 53 bits: top = −63 + 127 −
    // 64 = 0, lsb = −52, shift = 11, m = 2^52.
    const int top = exponent + 127 - LeadingZeros(sig);
    const int lsb = (top < minExponent ? minExponent : top) - (precision - 1);
    const int shift = lsb - exponent;
    if (shift <= 0) {
        // Every bit lies at or above lsb: exact, and fewer than 64 bits.
        return {static_cast<std::uint64_t>(sig) << (-shift & 63), lsb};
    }
    Uint128 m = 0;
    Uint128 rest = sig;
    Uint128 half = 0;
    if (shift < 128) {
        m = sig >> shift;
        rest = sig - (m << shift);
        half = Uint128{1} << (shift - 1);
    } else if (shift == 128) {
        half = Uint128{1} << 127;
    } else {
        return {0, lsb};  // below half an ulp of the smallest denormal
    }
    // sticky breaks a tie upward, because the exact value lies a little above the halfway point.
    if (rest > half || (rest == half && (sticky || (m & 1) != 0))) {
        ++m;
    }
    // Rounding up 2^precision − 1 carries into bit precision; halving drops a 0 bit. A denormal
    // that rounds up to 2^(precision − 1) becomes normal, which callers see by its top bit.
    if ((m >> precision) != 0) {
        return {static_cast<std::uint64_t>(m >> 1), lsb + 1};
    }
    return {static_cast<std::uint64_t>(m), lsb};
}

// A double as sign, exponent field and fraction.
SoftExtended FromDoubleBits(std::uint64_t bits) {
    const bool negative = (bits >> 63) != 0;
    const auto field = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if (field == 0x7FF) {
        // A signalling NaN is an invalid operand, and loads quiet.
        if (fraction != 0 && (fraction >> 51) == 0) {
            SoftFaultFlags() |= FE_INVALID;
        }
        const SoftExtended v =
            SoftExtended::FromBits(negative, 0x7FFF, kIntegerBit | (fraction << 11));
        return fraction != 0 ? QuietNaN(v) : v;
    }
    if (field == 0 && fraction == 0) {
        return Zero(negative);
    }
    const std::uint64_t sig = field == 0 ? fraction : (fraction | (std::uint64_t{1} << 52));
    // A double's 53 bits and its exponent range fit inside the format, so this rounding is exact;
    // 1.0 gives sig 2^52 and exponent −52.
    return RoundToExtended(negative, (field == 0 ? 1 : field) - 1023 - 52, sig, false);
}

SoftExtended AddMagnitudes(Finite a, Finite b, bool subtract) {
    // |a| ≥ |b|: 62 guard bits below a's significand, and b's bits shifted
    // out kept as a sticky bit.
    const int distance = a.exponent - b.exponent;
    // Shifted by 62, a significand stays below 2^126, so big + small stays below 2^127 and cannot
    // carry out of 128 bits.
    const Uint128 big = Uint128{a.sig} << 62;
    Uint128 small = Uint128{b.sig} << 62;
    bool sticky = false;
    if (distance >= 128) {
        small = 0;
        sticky = true;
    } else if (distance > 0) {
        sticky = (small & ((Uint128{1} << distance) - 1)) != 0;
        small >>= distance;
    }
    if (!subtract) {
        return RoundToExtended(a.negative, a.exponent - 62, big + small, sticky);
    }
    // b's lost bits make the difference a little less than big − small.
    const Uint128 difference = big - small - (sticky ? 1 : 0);
    if (difference == 0) {
        return Zero(false);
    }
    return RoundToExtended(a.negative, a.exponent - 62, difference, sticky);
}

bool MagnitudeBelow(Finite a, Finite b) {
    // Both significands have bit 63 set, so the exponent decides before the significand does.
    return a.exponent != b.exponent ? a.exponent < b.exponent : a.sig < b.sig;
}

// −1, 0, 1, or 2 when unordered.
int Compare(SoftExtended a, SoftExtended b) {
    const Kind ka = KindOf(a);
    const Kind kb = KindOf(b);
    if (ka == Kind::NaN || kb == Kind::NaN) {
        return 2;
    }
    // Order by sign, then by magnitude (∞ above all, zero below all).
    const auto rank = [](Kind k) { return k == Kind::Zero ? 0 : (k == Kind::Inf ? 2 : 1); };
    // A zero counts as not negative, so −0 and +0 compare equal; for two negatives, the magnitude
    // order is reversed on return.
    const bool na = a.Negative() && ka != Kind::Zero;
    const bool nb = b.Negative() && kb != Kind::Zero;
    if (ka == Kind::Zero && kb == Kind::Zero) {
        return 0;
    }
    if (na != nb) {
        return na ? -1 : 1;
    }
    int magnitude = 0;
    const int ra = rank(ka);
    const int rb = rank(kb);
    if (ra != rb) {
        magnitude = ra < rb ? -1 : 1;
    } else if (ra == 1) {
        const Finite fa = Unpack(a);
        const Finite fb = Unpack(b);
        magnitude = MagnitudeBelow(fa, fb) ? -1 : (MagnitudeBelow(fb, fa) ? 1 : 0);
    }
    return na ? -magnitude : magnitude;
}

}  // namespace

int& SoftFaultFlags() noexcept {
    thread_local int flags = 0;
    return flags;
}

SoftExtended RoundToExtended(bool negative, int exponent, Uint128 sig, bool sticky) {
    if (sig == 0) {
        return Zero(negative);
    }
    // The common case, a normal result: the significand is the top 64 bits
    // once the leading bit is at bit 127.
    const int zeros = LeadingZeros(sig);
    // The integer 1 arrives as exponent 0 and sig 1: zeros = 127 gives top 0, and so field 16383
    // with significand 2^63.
    int top = exponent + 127 - zeros;
    if (top >= 1 - kBias) {
        const Uint128 aligned = sig << zeros;
        auto m = static_cast<std::uint64_t>(aligned >> 64);
        const auto rest = static_cast<std::uint64_t>(aligned);
        // The 64 bits below the significand are weighed against their half, 2^63: above it rounds
        // up, and at it only with sticky or an odd significand.
        if (rest > kIntegerBit || (rest == kIntegerBit && (sticky || (m & 1) != 0))) {
            // An all-ones significand wraps to 0; the value is then 2^64, kept as 2^63 one
            // exponent higher.
            if (++m == 0) {
                m = kIntegerBit;
                ++top;
            }
        }
        if (top + kBias >= kMaxExponentField) {
            SoftFaultFlags() |= FE_OVERFLOW;
            return Infinity(negative);
        }
        return SoftExtended::FromBits(negative, static_cast<std::uint16_t>(top + kBias), m);
    }
    // Below the normal range, the last kept bit sits at 2^(−16382 − 63) = 2^−16445, the denormals'
    // unit.
    const Rounded r = Round(exponent, sig, sticky, 64, 1 - kBias);
    if (r.m == 0) {
        return Zero(negative);
    }
    if ((r.m & kIntegerBit) == 0) {
        return SoftExtended::FromBits(negative, 0, r.m);  // denormal
    }
    // A denormal that rounded up into bit 63 is the smallest normal: field = −16445 + 63 + 16383 =
    // 1.
    const int field = r.lsb + 63 + kBias;
    if (field >= kMaxExponentField) {
        SoftFaultFlags() |= FE_OVERFLOW;
        return Infinity(negative);
    }
    return SoftExtended::FromBits(negative, static_cast<std::uint16_t>(field), r.m);
}

SoftExtended::SoftExtended(double value)
    : SoftExtended(FromDoubleBits(std::bit_cast<std::uint64_t>(value))) {}

SoftExtended::SoftExtended(int value) {
    if (value != 0) {
        // Widened to 64 bits before negating, so INT_MIN's magnitude 2^31 does not overflow; at
        // most 32 bits, so the rounding is exact.
        const auto magnitude =
            static_cast<std::uint64_t>(value < 0 ? -static_cast<std::int64_t>(value) : value);
        *this = RoundToExtended(value < 0, 0, magnitude, false);
    }
}

double SoftExtended::ToDouble() const {
    std::uint64_t sign = Negative() ? std::uint64_t{1} << 63 : 0;
    switch (KindOf(*this)) {
        case Kind::Zero:
            return std::bit_cast<double>(sign);
        case Kind::Inf:
            return std::bit_cast<double>(sign | 0x7FF0000000000000U);
        case Kind::NaN:
            return std::bit_cast<double>(sign | 0x7FF8000000000000U | ((significand_ << 1) >> 12));
        case Kind::Finite:
            break;
    }
    const Finite f = Unpack(*this);
    // Rounded with a double's 53 bits and its smallest normal exponent: 1.0 gives m = 2^52, lsb =
    // −52 and field −52 + 52 + 1023 = 1023.
    const Rounded r = Round(f.exponent, f.sig, false, 53, -1022);
    if (r.m == 0) {
        return std::bit_cast<double>(sign);
    }
    const std::uint64_t hidden = std::uint64_t{1} << 52;
    if ((r.m & hidden) == 0) {
        return std::bit_cast<double>(sign | r.m);  // denormal
    }
    const int field = r.lsb + 52 + 1023;
    if (field >= 0x7FF) {
        SoftFaultFlags() |= FE_OVERFLOW;
        return std::bit_cast<double>(sign | 0x7FF0000000000000U);
    }
    return std::bit_cast<double>(sign | (static_cast<std::uint64_t>(field) << 52) |
                                 (r.m & (hidden - 1)));
}

SoftExtended operator+(SoftExtended a, SoftExtended b) {
    const Kind ka = KindOf(a);
    const Kind kb = KindOf(b);
    if (ka == Kind::NaN || kb == Kind::NaN) {
        return QuietNaN(ka == Kind::NaN ? a : b);
    }
    if (ka == Kind::Inf || kb == Kind::Inf) {
        // ∞ + (−∞) is invalid; infinities of one sign, or one infinity with a finite value, give
        // that infinity.
        if (ka == kb && a.Negative() != b.Negative()) {
            return Invalid();
        }
        return ka == Kind::Inf ? a : b;
    }
    if (ka == Kind::Zero || kb == Kind::Zero) {
        if (ka == kb) {
            return Zero(a.Negative() && b.Negative());
        }
        return ka == Kind::Zero ? b : a;
    }
    Finite fa = Unpack(a);
    Finite fb = Unpack(b);
    // AddMagnitudes needs |a| ≥ |b|, and the larger operand's sign becomes the result's.
    if (MagnitudeBelow(fa, fb)) {
        std::swap(fa, fb);
    }
    return AddMagnitudes(fa, fb, fa.negative != fb.negative);
}

SoftExtended operator-(SoftExtended a) {
    return SoftExtended::FromBits(!a.Negative(), a.Exponent(), a.Significand());
}

SoftExtended operator-(SoftExtended a, SoftExtended b) { return a + -b; }

SoftExtended operator*(SoftExtended a, SoftExtended b) {
    const Kind ka = KindOf(a);
    const Kind kb = KindOf(b);
    const bool negative = a.Negative() != b.Negative();
    if (ka == Kind::NaN || kb == Kind::NaN) {
        return QuietNaN(ka == Kind::NaN ? a : b);
    }
    if (ka == Kind::Inf || kb == Kind::Inf) {
        // ∞ · 0 is invalid; every other result takes the XOR of the signs, zeros included.
        if (ka == Kind::Zero || kb == Kind::Zero) {
            return Invalid();
        }
        return Infinity(negative);
    }
    if (ka == Kind::Zero || kb == Kind::Zero) {
        return Zero(negative);
    }
    const Finite fa = Unpack(a);
    const Finite fb = Unpack(b);
    return RoundToExtended(negative, fa.exponent + fb.exponent, Uint128{fa.sig} * fb.sig, false);
}

SoftExtended operator/(SoftExtended a, SoftExtended b) {
    const Kind ka = KindOf(a);
    const Kind kb = KindOf(b);
    const bool negative = a.Negative() != b.Negative();
    if (ka == Kind::NaN || kb == Kind::NaN) {
        return QuietNaN(ka == Kind::NaN ? a : b);
    }
    // 0/0 and ∞/∞ are invalid; any other value over zero raises division by zero and gives
    // infinity.
    if (ka == kb && (ka == Kind::Inf || ka == Kind::Zero)) {
        return Invalid();
    }
    if (ka == Kind::Inf || kb == Kind::Zero) {
        if (kb == Kind::Zero) {
            SoftFaultFlags() |= FE_DIVBYZERO;
        }
        return Infinity(negative);
    }
    if (ka == Kind::Zero || kb == Kind::Inf) {
        return Zero(negative);
    }
    // Two steps of 128-by-64-bit division give the quotient to 128 bits; the
    // remainder tells whether anything is left below.
    const Finite fa = Unpack(a);
    const Finite fb = Unpack(b);
    const Uint128 dividend = Uint128{fa.sig} << 64;
    const Uint128 first = dividend / fb.sig;
    const Uint128 firstRest = dividend - first * fb.sig;
    const Uint128 second = (firstRest << 64) / fb.sig;
    const bool sticky = (second & 3) != 0 || (firstRest << 64) != second * fb.sig;
    // With both significands in [2^63, 2^64), first is below 2^65 and second is below 2^64. So
    // quotient ≈ 2^126 · fa.sig / fb.sig fits in 128 bits, hence the −126. The two bits dropped
    // from second go into sticky.
    const Uint128 quotient = (first << 62) | (second >> 2);
    return RoundToExtended(negative, fa.exponent - fb.exponent - 126, quotient, sticky);
}

bool operator<(SoftExtended a, SoftExtended b) { return Compare(a, b) == -1; }
bool operator<=(SoftExtended a, SoftExtended b) {
    const int c = Compare(a, b);
    return c == -1 || c == 0;
}
bool operator==(SoftExtended a, SoftExtended b) { return Compare(a, b) == 0; }

bool IsNaN(SoftExtended v) { return KindOf(v) == Kind::NaN; }
bool IsInf(SoftExtended v) { return KindOf(v) == Kind::Inf; }
bool IsFinite(SoftExtended v) { return v.Exponent() != kMaxExponentField; }
SoftExtended Abs(SoftExtended v) {
    return SoftExtended::FromBits(false, v.Exponent(), v.Significand());
}

SoftExtended Scale(SoftExtended v, int n) {
    if (KindOf(v) != Kind::Finite) {
        return v;
    }
    const Finite f = Unpack(v);
    // Multiplies by 2^n with one rounding, which may overflow or give a denormal; zeros,
    // infinities and NaNs come back unchanged.
    return RoundToExtended(f.negative, f.exponent + n, f.sig, false);
}

namespace {

// The integer part of a finite value, and whether a fraction was cut off
// and whether it was at least a half.
struct Split {
    SoftExtended whole;
    bool fraction;
    bool halfOrMore;
};

Split SplitFraction(SoftExtended v) {
    if (KindOf(v) != Kind::Finite) {
        return {v, false, false};
    }
    const Finite f = Unpack(v);
    if (f.exponent >= 0) {
        return {v, false, false};
    }
    // The significand is below 2^64, so the value is below 2^64 · 2^−65 = 1/2: nothing is whole,
    // and less than a half is cut off.
    if (f.exponent <= -65) {
        return {Zero(f.negative), true, false};
    }
    const int cut = -f.exponent;
    const std::uint64_t whole = cut == 64 ? 0 : f.sig >> cut;
    const std::uint64_t rest = f.sig - (cut == 64 ? 0 : whole << cut);
    const std::uint64_t half = std::uint64_t{1} << (cut - 1);
    const SoftExtended w =
        whole == 0 ? Zero(f.negative) : RoundToExtended(f.negative, 0, whole, false);
    // 2.5 unpacks to 5 · 2^61 · 2^−62. cut 62 gives whole 2 and rest 2^61, exactly the half, so
    // RoundHalfAway gives 3.
    return {w, rest != 0, rest >= half};
}

}  // namespace

SoftExtended Trunc(SoftExtended v) { return SplitFraction(v).whole; }

SoftExtended RoundHalfAway(SoftExtended v) {
    const Split s = SplitFraction(v);
    if (!s.halfOrMore) {
        return s.whole;
    }
    return s.whole + SoftExtended(v.Negative() ? -1 : 1);
}

std::int32_t TruncateToInt(SoftExtended v) {
    const SoftExtended whole = Trunc(v);
    if (KindOf(whole) == Kind::Zero) {
        return 0;
    }
    const Finite f = Unpack(whole);
    // Below 2^31, so the exponent is below −32.
    const auto magnitude = static_cast<std::int64_t>(f.sig >> (-f.exponent & 63));
    return static_cast<std::int32_t>(f.negative ? -magnitude : magnitude);
}

SoftExtended Frexp(SoftExtended v, int& exponent) {
    const Finite f = Unpack(v);
    // For a finite nonzero v, field kBias − 1 puts the magnitude in [1/2, 1), and v equals that
    // times 2^exponent; 1.0 gives 0.5 and exponent 1.
    exponent = f.exponent + 64;
    return SoftExtended::FromBits(f.negative, kBias - 1, f.sig);
}

}  // namespace kadenzor
