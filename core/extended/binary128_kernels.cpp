#include <bit>

#include "core/extended/binary128.h"
#include "core/extended/soft_kernels.h"

// Each result is computed in binary128, good to a few units in its 113th
// bit, and rounded once to 64 bits. That is the correctly rounded result
// unless the exact value lies within about 2^-47 units of a 64-bit halfway
// point; the x87 instructions are not always correctly rounded (see
// docs/performance.md for how often that shows).
namespace kadenzor::kernel {
namespace {

// ln 2 rounded to binary128.
Binary128 Ln2Binary128() {
    constexpr Uint128 kFraction = (Uint128{0x62e42fefa39eU} << 64) | Uint128{0xf35793c7673007e6U};
    return FromBits128((Uint128{0x3FFE} << 112) | kFraction);
}

// Ln2() / ln 2: turns a natural logarithm into what fyl2x gives with fldln2.
Binary128 Ln2Ratio() {
    static const Binary128 ratio = ToBinary128(Ln2()) / Ln2Binary128();
    return ratio;
}

}  // namespace

SoftExtended Ln2() { return SoftExtended::FromBits(false, 0x3FFE, 0xb17217f7d1cf79acU); }

SoftExtended Ln2Log2(SoftExtended x) {
    // A power of two has an exact binary logarithm: one rounding of k · Ln2().
    if (std::has_single_bit(x.Significand())) {
        const int field = x.Exponent() == 0 ? 1 : x.Exponent();
        const int k = field - 16383 - 63 + std::countr_zero(x.Significand());
        return SoftExtended(k) * Ln2();
    }
    return FromBinary128(Log128(ToBinary128(x)) * Ln2Ratio());
}

SoftExtended Ln2Log2OnePlus(SoftExtended z) {
    return FromBinary128(Log1p128(ToBinary128(z)) * Ln2Ratio());
}

SoftExtended Log2OnePlus(SoftExtended z) {
    return FromBinary128(Log1p128(ToBinary128(z)) / Ln2Binary128());
}

SoftExtended Exp2Minus1(SoftExtended f) {
    return FromBinary128(Expm1_128(ToBinary128(f) * Ln2Binary128()));
}

}  // namespace kadenzor::kernel
