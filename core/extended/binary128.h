#pragma once

#include <cfloat>
#include <cstring>

#include "core/extended/soft_extended.h"

// IEEE binary128: long double on arm64 and s390x, __float128 on x86. Its
// 113-bit significand and its exponent range, the same as the x87 format's,
// hold every extended value exactly.
#if LDBL_MANT_DIG == 113
namespace kadenzor {
using Binary128 = long double;
}  // namespace kadenzor
#else
// glibc's strtof128: declared by glibc where its headers offer _Float128 to
// the compiler (returning _Float128, a type of its own in C++ since GCC 13),
// and here where they do not (clang builds the fuzz targets).
#include <cstdlib>
#if defined(__GLIBC_USE)
#if __GLIBC_USE(IEC_60559_TYPES_EXT) && __HAVE_FLOAT128
#define KADENZOR_LIBC_DECLARES_STRTOF128 1
#endif
#endif
#ifndef KADENZOR_LIBC_DECLARES_STRTOF128
extern "C" {
__extension__ __float128 strtof128(const char* text, char** end);
}
#endif
namespace kadenzor {
__extension__ using Binary128 = __float128;
}  // namespace kadenzor
#endif

namespace kadenzor {

inline Uint128 Bits128(Binary128 v) {
    static_assert(sizeof(Binary128) == sizeof(Uint128));
    Uint128 bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

inline Binary128 FromBits128(Uint128 bits) {
    Binary128 v = 0;
    std::memcpy(&v, &bits, sizeof bits);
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

// Rounded to nearest, ties to even; sticky says that the exact value is a
// little above |v|.
inline SoftExtended FromBinary128(Binary128 v, bool sticky = false) {
    const Uint128 bits = Bits128(v);
    const bool negative = (bits >> 127) != 0;
    const auto field = static_cast<int>((bits >> 112) & 0x7FFF);
    const Uint128 fraction = bits & ((Uint128{1} << 112) - 1);
    if (field == 0x7FFF) {
        return SoftExtended::FromBits(
            negative, 0x7FFF,
            (std::uint64_t{1} << 63) | static_cast<std::uint64_t>(fraction >> 49));
    }
    if (field == 0) {
        return RoundToExtended(negative, 1 - 16383 - 112, fraction, sticky);
    }
    return RoundToExtended(negative, field - 16383 - 112, fraction | (Uint128{1} << 112), sticky);
}

}  // namespace kadenzor
