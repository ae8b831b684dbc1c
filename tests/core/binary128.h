#pragma once

#include <array>
#include <bit>
#include <cfloat>
#include <cstdint>
#include <cstring>

#include "core/extended/soft_extended.h"

// IEEE binary128, the reference the software path's logarithm and power are
// measured against: long double on arm64, s390x, riscv64 and mips64el,
// __float128 on x86 and ppc64el. Its 113-bit significand and its exponent
// range, the same as the x87 format's, hold every extended value exactly.
#if LDBL_MANT_DIG == 113
namespace kadenzor {
using Binary128 = long double;
}  // namespace kadenzor
#else
namespace kadenzor {
__extension__ using Binary128 = __float128;
}  // namespace kadenzor
#endif

namespace kadenzor {

inline Uint128 Bits128(Binary128 v) {
    static_assert(sizeof(Binary128) == 2 * sizeof(std::uint64_t));
    std::array<std::uint64_t, 2> halves{};
    std::memcpy(halves.data(), &v, sizeof v);
    const bool little = std::endian::native == std::endian::little;
    return (Uint128{halves[little ? 1 : 0]} << 64) | halves[little ? 0 : 1];
}

inline Binary128 FromBits128(Uint128 bits) {
    const bool little = std::endian::native == std::endian::little;
    std::array<std::uint64_t, 2> halves{};
    halves[little ? 1 : 0] = static_cast<std::uint64_t>(bits >> 64);
    halves[little ? 0 : 1] = static_cast<std::uint64_t>(bits);
    Binary128 v = 0;
    std::memcpy(&v, halves.data(), sizeof v);
    return v;
}

// Exact: the same exponent bias, and room for every significand bit.
inline Binary128 ToBinary128(SoftExtended v) {
    Uint128 bits = Uint128{v.Negative() ? 1U : 0U} << 127;
    const std::uint64_t fraction = v.Significand() & ~(std::uint64_t{1} << 63);
    if (v.Exponent() == 0) {
        // A denormal keeps its exponent field 0 with 49 more fraction bits.
        return FromBits128(bits | (Uint128{v.Significand()} << 49));
    }
    bits |= Uint128{v.Exponent()} << 112;
    return FromBits128(bits | (Uint128{fraction} << 49));
}

}  // namespace kadenzor
