// The software path's logarithm and power against binary128 (113 bits, far
// beyond the 64 bits checked): seeded sweeps over the model's ranges and over
// random bit patterns, and the special values and faults.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <random>
#include <string>

#include "core/extended/extended.h"
#include "tests/core/binary128.h"

#if LDBL_MANT_DIG != 113
extern "C" {
__extension__ __float128 logq(__float128 x);
__extension__ __float128 powq(__float128 x, __float128 y);
}
#endif

namespace kadenzor {
namespace {

#if LDBL_MANT_DIG == 113
Binary128 ReferenceLog(Binary128 x) { return logl(x); }
Binary128 ReferencePow(Binary128 x, Binary128 y) { return powl(x, y); }
#else
Binary128 ReferenceLog(Binary128 x) { return logq(x); }
Binary128 ReferencePow(Binary128 x, Binary128 y) { return powq(x, y); }
#endif

constexpr int kMinNormalField = 1;
constexpr int kMaxFiniteField = 0x7FFE;

int Field(Binary128 v) { return static_cast<int>((Bits128(v) >> 112) & 0x7FFF); }

// |ours − exact| in units of the 64th significant bit of the exact value; NaN
// where the reference lies outside the normal extended range.
double UlpError(SoftExtended ours, Binary128 reference) {
    const int field = Field(reference);
    if (field < kMinNormalField + 63 || field > kMaxFiniteField) {
        return NAN;
    }
    const Binary128 ulp = FromBits128(Uint128(field - 63) << 112);
    Binary128 diff = ToBinary128(ours) - reference;
    if (diff < 0) {
        diff = -diff;
    }
    return static_cast<double>(diff / ulp);
}

std::uint64_t Cases() {
    const char* cases = std::getenv("KADENZOR_ACCURACY_CASES");
    return cases != nullptr ? std::strtoull(cases, nullptr, 10) : KADENZOR_ACCURACY_CASES;
}

struct Worst {
    std::uint64_t checked = 0;
    std::uint64_t notNearest = 0;  // more than half a unit off
    double ulps = 0;
    std::string where;

    void Add(double error, const std::string& what) {
        if (std::isnan(error)) {
            return;
        }
        ++checked;
        if (error > 0.5) {
            ++notNearest;
        }
        if (error > ulps) {
            ulps = error;
            where = what;
        }
    }

    void Report(const char* sweep) const {
        std::printf(
            "%s: %llu arguments, largest error %.9f units in the 64th bit (%s), %llu not "
            "the nearest\n",
            sweep, static_cast<unsigned long long>(checked), ulps, where.c_str(),
            static_cast<unsigned long long>(notNearest));
        // Correctly rounded but where the exact value lies within 2^-20 units
        // of a halfway point; the bound asked for is one unit.
        EXPECT_LE(ulps, 0.5 + 0x1p-20) << sweep;
    }
};

std::string Show(SoftExtended v) {
    std::array<char, 48> text{};
    std::snprintf(text.data(), text.size(), "%c%04x:%016llx", v.Negative() ? '-' : '+',
                  v.Exponent(), static_cast<unsigned long long>(v.Significand()));
    return text.data();
}

// A positive finite value with random bits, denormals included.
SoftExtended RandomPositive(std::mt19937_64& random) {
    const auto field = static_cast<std::uint16_t>(random() % (kMaxFiniteField + 1));
    std::uint64_t sig = random();
    sig = field == 0 ? sig >> 1 : sig | (std::uint64_t{1} << 63);
    return SoftExtended::FromBits(false, field, sig == 0 ? 1 : sig);
}

// A value within 2^-(1 … 63) of 1, above or below, where ln loses no bits.
SoftExtended RandomNearOne(std::mt19937_64& random) {
    const int shift = 1 + static_cast<int>(random() % 63);
    const std::uint64_t offset = (random() >> shift) | 1;
    if ((random() & 1) != 0) {
        return SoftExtended::FromBits(false, 16383, (std::uint64_t{1} << 63) + offset);
    }
    return SoftExtended::FromBits(false, 16382, ~std::uint64_t{0} - offset);
}

// ±sig · 2^e with a random 64-bit sig and e in [low, high].
SoftExtended RandomScaled(std::mt19937_64& random, int low, int high) {
    const int e = low + static_cast<int>(random() % static_cast<unsigned>(high - low + 1));
    return SoftExtended::FromBits((random() & 1) != 0, static_cast<std::uint16_t>(16383 + e),
                                  random() | (std::uint64_t{1} << 63));
}

void CheckLog(SoftExtended x, Worst& worst) {
    worst.Add(UlpError(fp::Log(x), ReferenceLog(ToBinary128(x))), "ln " + Show(x));
}

void CheckPow(SoftExtended base, SoftExtended exponent, Worst& worst) {
    const Binary128 reference = ReferencePow(ToBinary128(base), ToBinary128(exponent));
    const int field = Field(reference);
    if (field < kMinNormalField + 63 || field > kMaxFiniteField) {
        return;  // beyond the range, checked with the special values
    }
    worst.Add(UlpError(fp::Pow(base, exponent), reference),
              "pow " + Show(base) + " " + Show(exponent));
}

// Half the arguments in the model's ranges, a quarter of random bits, and
// for the logarithm a quarter next to 1.
TEST(LogAccuracy, DistanceRatiosAndRandomBits) {
    std::mt19937_64 random(20261215);
    std::uniform_real_distribution<double> decades(-6, 6);
    Worst ratios;
    Worst bits;
    Worst nearOne;
    const std::uint64_t cases = Cases();
    for (std::uint64_t i = 0; i < cases; ++i) {
        if (i % 4 < 2) {
            CheckLog(SoftExtended(std::pow(10.0, decades(random))), ratios);
        } else if (i % 4 == 2) {
            CheckLog(RandomNearOne(random), nearOne);
        } else {
            CheckLog(RandomPositive(random), bits);
        }
    }
    ratios.Report("ln, distance ratios 1e-6 to 1e6");
    nearOne.Report("ln, next to 1");
    bits.Report("ln, random bit patterns");
}

// Three quarters in the model's ranges, a quarter of random bits.
TEST(PowAccuracy, CoefficientsAndRandomBits) {
    std::mt19937_64 random(20261216);
    std::uniform_real_distribution<double> bases(1.05, 1.2);
    Worst model;
    Worst bits;
    const std::uint64_t cases = Cases();
    for (std::uint64_t i = 0; i < cases; ++i) {
        if (i % 4 != 3) {
            SoftExtended exponent = RandomScaled(random, -12, 4);
            if (Abs(exponent) > SoftExtended(20)) {
                exponent = Scale(exponent, -1);
            }
            CheckPow(SoftExtended(bases(random)), exponent, model);
        } else {
            CheckPow(RandomPositive(random), RandomScaled(random, -64, 14), bits);
        }
    }
    model.Report("pow, bases 1.05 to 1.2, exponents -20 to 20");
    bits.Report("pow, random bit patterns");
}

TEST(LogPow, ExactValues) {
    EXPECT_EQ(Show(fp::Log(SoftExtended(1))), Show(SoftExtended(0)));
    EXPECT_EQ(Show(fp::Pow(SoftExtended(2), SoftExtended(10))), Show(SoftExtended(1024)));
    EXPECT_EQ(Show(fp::Pow(SoftExtended(-3), SoftExtended(3))), Show(SoftExtended(-27)));
    EXPECT_EQ(Show(fp::Pow(SoftExtended(0.25), SoftExtended(0.5))), Show(SoftExtended(0.5)));
    EXPECT_EQ(Show(fp::Pow(SoftExtended(1.1), SoftExtended(1))), Show(SoftExtended(1.1)));
}

struct Special {
    const char* name;
    double base;
    double exponent;
    double expected;  // NaN: a NaN
    friend void PrintTo(const Special& s, std::ostream* os) {
        *os << "pow(" << s.base << ", " << s.exponent << ")";
    }
};

class PowSpecial : public testing::TestWithParam<Special> {};

// The special values of C's pow, none of which raises a fault.
TEST_P(PowSpecial, GivesCsValue) {
    const Special& s = GetParam();
    const double result = fp::Pow(SoftExtended(s.base), SoftExtended(s.exponent)).ToDouble();
    if (std::isnan(s.expected)) {
        EXPECT_TRUE(std::isnan(result));
    } else {
        EXPECT_EQ(result, s.expected);
        EXPECT_EQ(std::signbit(result), std::signbit(s.expected));
    }
}

constexpr double kInf = INFINITY;
// The quiet NaN of the x87 unit and of IEEE 754-2008, by its bits: NAN is
// another bit pattern on mips64el, whose legacy encoding marks a signalling
// NaN with the bit that marks a quiet one here.
constexpr double kNaN = std::bit_cast<double>(std::uint64_t{0x7FF8000000000000});

INSTANTIATE_TEST_SUITE_P(
    LogPow, PowSpecial,
    testing::Values(
        Special{"AnythingToZero", kNaN, 0, 1}, Special{"OneToNaN", 1, kNaN, 1},
        Special{"NaNBase", kNaN, 2, kNaN}, Special{"NaNExponent", 2, kNaN, kNaN},
        Special{"MinusOneToInfinity", -1, kInf, 1}, Special{"SmallToInfinity", 0.5, kInf, 0},
        Special{"SmallToMinusInfinity", -0.5, -kInf, kInf},
        Special{"LargeToInfinity", -3, kInf, kInf}, Special{"LargeToMinusInfinity", 3, -kInf, 0},
        Special{"MinusZeroToOdd", -0.0, 3, -0.0}, Special{"ZeroToEven", -0.0, 2, 0},
        Special{"InfinityToNegative", kInf, -2, 0}, Special{"MinusInfinityToOdd", -kInf, 3, -kInf},
        Special{"MinusInfinityToMinusOdd", -kInf, -3, -0.0}, Special{"Underflow", 2, -20000, 0}),
    [](const testing::TestParamInfo<Special>& info) { return std::string(info.param.name); });

TEST(LogPow, Faults) {
    // As the x87 path's C library reports them: the domain errors are invalid
    // operations (or a division by zero, shown as one), a result beyond the
    // range an overflow.
    // The fault an operation threw; none if it returned.
    const auto faultOf = [](auto operation) -> std::optional<fp::Fault> {
        try {
            operation();
        } catch (const fp::Fault& fault) {
            return fault;
        }
        return std::nullopt;
    };
    constexpr auto kInvalid = fp::Fault::kInvalidOperation;
    constexpr auto kOverflow = fp::Fault::kOverflow;
    EXPECT_EQ(faultOf([] { fp::Log(SoftExtended(-1)); }), kInvalid);
    EXPECT_EQ(faultOf([] { fp::Log(SoftExtended(-kInf)); }), kInvalid);
    EXPECT_EQ(faultOf([] { fp::Log(SoftExtended(0)); }), kInvalid);
    EXPECT_EQ(faultOf([] { fp::Log(SoftExtended(-0.0)); }), kInvalid);
    EXPECT_EQ(faultOf([] { fp::Pow(SoftExtended(-8), SoftExtended(1.0 / 3)); }), kInvalid);
    EXPECT_EQ(faultOf([] { fp::Pow(SoftExtended(0), SoftExtended(-1)); }), kInvalid);
    EXPECT_EQ(faultOf([] { fp::Pow(SoftExtended(2), SoftExtended(20000)); }), kOverflow);
    EXPECT_EQ(faultOf([] { fp::Pow(SoftExtended(-2), SoftExtended(20001)); }), kOverflow);
    // A fault leaves the flags clear behind it.
    EXPECT_EQ(fp::RaisedFaults(), 0);
    EXPECT_EQ(Show(fp::Log(SoftExtended(kInf))), Show(SoftExtended(kInf)));
}

}  // namespace
}  // namespace kadenzor
