// logl and powl on the software path: the same steps as glibc's x87 versions
// (sysdeps/x86_64/fpu/e_logl.S, e_powl.S and sysdeps/x86/fpu/powl_helper.c),
// every operation rounded to 64 bits as there, with the x87 instructions they
// use taken from soft_kernels.h. Equal steps give equal roundings.
#include <array>
#include <cstdint>

#include "core/extended/extended.h"
#include "core/extended/soft_kernels.h"

namespace kadenzor::fp {
namespace {

using X = SoftExtended;

X Bits(bool negative, int exponent, std::uint64_t significand) {
    return X::FromBits(negative, static_cast<std::uint16_t>(exponent), significand);
}

// The value with the low bits of its significand cleared.
X KeepHighBits(X v, int bits) {
    const std::uint64_t mask = ~std::uint64_t{0} << (64 - bits);
    return X::FromBits(v.Negative(), v.Exponent(), v.Significand() & mask);
}

// −ln(k/16) for k = 12 … 24 as a high part and a low part.
struct Split {
    X hi;
    X lo;
};

const std::array<Split, 13>& MinusLogTable() {
    static const std::array<Split, 13> table = {{
        {Bits(false, 16381, 0x934b1089a6dc93c2), Bits(true, 16315, 0x82913127eaac7aba)},
        {Bits(false, 16380, 0xd49f69e456cf1b79), Bits(false, 16315, 0xbea77a5c80dccdcf)},
        {Bits(false, 16380, 0x88bc74113f23def2), Bits(true, 16315, 0xc74be038d217e1c4)},
        {Bits(false, 16379, 0x842cc5acf1d03445), Bits(false, 16312, 0xff66fd40cdcb04bf)},
        {Bits(true, 0, 0), Bits(false, 0, 0)},
        {Bits(true, 16378, 0xf85186008b15330c), Bits(false, 16311, 0xcda3a4453343b396)},
        {Bits(true, 16379, 0xf1383b7157972f4f), Bits(true, 16314, 0xa87ffe1fe9e155dc)},
        {Bits(true, 16380, 0xaff983853c9e9e44), Bits(false, 16315, 0xc1df5f8dedc45019)},
        {Bits(true, 16380, 0xe47fbe3cd4d10d61), Bits(true, 16314, 0xbb03de5ff734495c)},
        {Bits(true, 16381, 0x8b3ae55d5d30701d), Bits(false, 16314, 0xce0aa3be4747dc10)},
        {Bits(true, 16381, 0xa30c5e10e2f613e8), Bits(true, 16316, 0xb7b37b33c734415e)},
        {Bits(true, 16381, 0xb9cebfb5de8034e7), Bits(true, 16314, 0x9314feb4fbde5aae)},
        {Bits(true, 16381, 0xcf991f65fcc25f96), Bits(false, 16316, 0x9728990bfadde7e6)},
    }};
    return table;
}

// Adds x to hi + lo, keeping the sum as a new high and low part.
void Accumulate(Split& s, X x) {
    const X hi = s.hi + x;
    const X lo = ((s.hi - hi) + x) + s.lo;
    s.hi = hi + lo;
    s.lo = (hi - s.hi) + lo;
}

// y · log2 x for x > 0 finite, as a high and a low part, good to 64 bits
// after the point.
Split YLog2X(X x, X y) {
    int exponent = 0;
    X frac = Frexp(x, exponent);
    if (frac <= Bits(false, 16382, 0xaaaaaaaaaaaaaaaa)) {  // 2/3 rounded down
        frac = frac * X(2);
        --exponent;
    }
    // ln(frac) from a table at k/16 near frac, and a series for the rest.
    const int k = TruncateToInt(X(16) / frac + X(0.5));
    Split log = MinusLogTable().at(static_cast<std::size_t>(k - 12));
    X fracLow(0);
    if (k != 16) {
        // Without its low 5 bits, frac times k/16 is exact; the cut bits are
        // added back at the end.
        const X cut = KeepHighBits(frac, 59);
        fracLow = (frac - cut) / cut;
        frac = cut * (X(k) / X(16));
    }
    const X w = frac - X(1);
    const X wHi = KeepHighBits(w, 16);
    const X wLo = w - wHi;
    X power = wHi;
    Accumulate(log, power);
    power = power * -wHi;
    Accumulate(log, power / X(2));
    power = power * -wHi;
    Accumulate(log, power * Bits(false, 16381, 0xaaaa000000000000));  // 1/3, high part
    Accumulate(log, power * Bits(false, 16365, 0xaaaaaaaaaaaaaaaa));  // 1/3, low part
    power = power * -wHi;
    Accumulate(log, power / X(4));
    for (int i = 5; i <= 17; ++i) {
        power = power * -wHi;
        Accumulate(log, power / X(i));
    }

    // To base 2, with log2 e split so that the high product is exact.
    const X log2eHi = Bits(false, 16383, 0xb8aa3b2900000000);
    const X log2eLo = Bits(false, 16350, 0xb82fe1777d0ffda1);
    const X logHi32 = KeepHighBits(log.hi, 32);
    const X logLo64 = (log.hi - logHi32) + log.lo;
    const X hi1 = logHi32 * log2eHi;
    const X lo1 = logLo64 * log2eHi + log.hi * log2eLo;
    Split log2{hi1 + lo1, X(0)};
    log2.lo = (hi1 - log2.hi) + lo1;
    Accumulate(log2, kernel::Log2OnePlus(wLo / (X(1) + wHi)));
    Accumulate(log2, fracLow * Bits(false, 16383, 0xb8aa3b295c17f0bc));  // log2 e

    const X whole(exponent);
    const X log2xHi = whole + log2.hi;
    const X log2xLo = ((whole - log2xHi) + log2.hi) + log2.lo;

    const X log2xHi32 = KeepHighBits(log2xHi, 32);
    const X log2xLo64 = (log2xHi - log2xHi32) + log2xLo;
    const X yHi32 = KeepHighBits(y, 32);
    const X yLo32 = y - yHi32;
    return {log2xHi32 * yHi32, log2xHi32 * yLo32 + log2xLo64 * y};
}

// x^y for x > 0 finite and y finite, not an integer, 2^-79 ≤ |y| ≤ 2^78.
X PowByLog(X x, X y) {
    const Split t = YLog2X(x, y);
    const X whole = RoundHalfAway(t.hi);
    X frac = (t.hi - whole) + t.lo;
    if (Abs(whole) > X(16500)) {
        frac = X(0);
    }
    const X r = kernel::Exp2Minus1(frac) + X(1);
    // |whole| ≤ 2^79 · 16384: far beyond the range, and it fits an int when capped.
    const X capped = Abs(whole) > X(40000) ? (whole.Negative() ? X(-40000) : X(40000)) : whole;
    return Scale(r, TruncateToInt(capped));
}

// x^n for an integer 0 < |n| < 4, by squaring, as powl does.
X SmallIntegerPower(X x, int n) {
    if (n < 0) {
        x = X(1) / x;
        n = -n;
    }
    X result(1);
    for (; n != 0; n >>= 1) {
        if ((n & 1) != 0) {
            result = result * x;
        }
        x = x * x;
    }
    return result;
}

}  // namespace

SoftExtended Log(SoftExtended x) {
    if (IsNaN(x) || (IsInf(x) && !x.Negative())) {
        return x;
    }
    if (x == X(0)) {
        SoftFaultFlags() |= FE_DIVBYZERO;
        CheckFaults();
    }
    if (x < X(0)) {
        SoftFaultFlags() |= FE_INVALID;
        CheckFaults();
    }
    // Near 1, fyl2xp1 of x − 1 (exact there); elsewhere fyl2x of x.
    const X nearOne = x - X(1);
    if (Abs(nearOne) > X(0.29)) {
        return kernel::Ln2Log2(x);
    }
    if (nearOne == X(0)) {
        return {0};
    }
    return kernel::Ln2Log2OnePlus(nearOne);
}

SoftExtended Pow(SoftExtended base, SoftExtended exponent) {
    if (IsNaN(base) || IsNaN(exponent)) {
        return base + exponent;
    }
    // The model's bases are its coefficients: positive and finite. Any other
    // base, and an infinite exponent, is refused as an invalid operation
    // rather than given a meaning that nothing here checks.
    if (!(base > X(0)) || !IsFinite(base) || !IsFinite(exponent)) {
        SoftFaultFlags() |= FE_INVALID;
        CheckFaults();
    }
    if (exponent == X(0)) {
        return {1};
    }
    const X whole = Trunc(exponent);
    if (whole == exponent && Abs(exponent) < X(4)) {
        return SmallIntegerPower(base, TruncateToInt(exponent));
    }
    X y = exponent;
    const X tiny = Bits(false, 16383 - 79, std::uint64_t{1} << 63);
    const X huge = Bits(false, 16383 + 78, std::uint64_t{1} << 63);
    if (Abs(y) < tiny) {
        y = y.Negative() ? -tiny : tiny;
    } else if (Abs(y) > huge) {
        y = y.Negative() ? -huge : huge;
    }
    const X r = PowByLog(base, y);
    CheckFaults();
    return r;
}

}  // namespace kadenzor::fp
