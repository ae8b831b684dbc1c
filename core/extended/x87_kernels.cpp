/*
 * Converts between SoftExtended and the native 80-bit long double by copying raw bytes, and runs
 * the x87 logarithm, ln 2 and 2^f − 1 instructions between those conversions. Each exported kernel
 * is one round trip: ToLongDouble on the operands, one instruction, FromLongDouble on the result.
 */
#include <cstring>

#include "core/extended/soft_kernels.h"

// The x87 instructions themselves, for a build of the software path on x86
// that is compared with the x87 path bit for bit.
namespace kadenzor::kernel {
namespace {

// The x87 layout is the 64-bit significand in the low eight bytes, then a 16-bit word whose top
// bit is the sign and whose low 15 bits are the exponent.
long double ToLongDouble(SoftExtended v) {
    long double r = 0;
    const std::uint64_t significand = v.Significand();
    const auto signExponent =
        static_cast<std::uint16_t>((v.Negative() ? 0x8000U : 0U) | v.Exponent());
    std::memcpy(&r, &significand, sizeof significand);
    std::memcpy(reinterpret_cast<char*>(&r) + sizeof significand, &signExponent,
                sizeof signExponent);
    return r;
}

SoftExtended FromLongDouble(long double v) {
    std::uint64_t significand = 0;
    std::uint16_t signExponent = 0;
    std::memcpy(&significand, &v, sizeof significand);
    std::memcpy(&signExponent, reinterpret_cast<const char*>(&v) + sizeof significand,
                sizeof signExponent);
    return SoftExtended::FromBits((signExponent & 0x8000U) != 0, signExponent & 0x7FFFU,
                                  significand);
}

long double Yl2x(long double x, long double y) {
    long double r = 0;
    // fyl2x takes x from st(0) and y from st(1), leaves y · log2(x) and pops, which is why st(1)
    // is listed as clobbered.
    asm("fyl2x" : "=t"(r) : "0"(x), "u"(y) : "st(1)");
    return r;
}

long double Yl2xp1(long double x, long double y) {
    long double r = 0;
    asm("fyl2xp1" : "=t"(r) : "0"(x), "u"(y) : "st(1)");
    return r;
}

}  // namespace

SoftExtended Ln2() {
    long double r = 0;
    asm("fldln2" : "=t"(r));
    return FromLongDouble(r);
}

SoftExtended Ln2Log2(SoftExtended x) {
    return FromLongDouble(Yl2x(ToLongDouble(x), ToLongDouble(Ln2())));
}

SoftExtended Ln2Log2OnePlus(SoftExtended z) {
    return FromLongDouble(Yl2xp1(ToLongDouble(z), ToLongDouble(Ln2())));
}

SoftExtended Log2OnePlus(SoftExtended z) { return FromLongDouble(Yl2xp1(ToLongDouble(z), 1.0L)); }

SoftExtended Exp2Minus1(SoftExtended f) {
    long double r = ToLongDouble(f);
    asm("f2xm1" : "+t"(r));
    return FromLongDouble(r);
}

}  // namespace kadenzor::kernel
