#include "core/number_text.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <ios>
#include <limits>
#include <ostream>
#include <string>

#include "core/exceptions.h"
#include "core/extended/extended.h"
#include "tests/core/stale_faults.h"

namespace kadenzor {
namespace {

struct Accepted {
    std::string text;
    const char* separator;
    double value;
    friend void PrintTo(const Accepted& c, std::ostream* os) { *os << '"' << c.text << '"'; }
};

class ReadsNumber : public testing::TestWithParam<Accepted> {};

TEST_P(ReadsNumber, WithItsValue) {
    const Accepted& c = GetParam();
    const double value = ReadNumber(c.text, c.separator);
    EXPECT_EQ(value, c.value) << c.text;
    EXPECT_EQ(std::signbit(value), std::signbit(c.value)) << c.text;
}

constexpr double kTiny = std::numeric_limits<double>::denorm_min();

INSTANTIATE_TEST_SUITE_P(
    Form, ReadsNumber,
    testing::Values(Accepted{"10,5", ",", 10.5}, Accepted{"  10,5  ", ",", 10.5},
                    Accepted{"10.5", ".", 10.5}, Accepted{"+5", ",", 5}, Accepted{"-5", ",", -5},
                    Accepted{"5,", ",", 5}, Accepted{",5", ",", 0.5}, Accepted{",", ",", 0},
                    Accepted{"-,", ",", -0.0}, Accepted{"-0", ",", -0.0}, Accepted{"0001", ",", 1},
                    Accepted{"0,001", ",", 0.001}, Accepted{"1e", ",", 1}, Accepted{"1E+", ",", 1},
                    Accepted{"1e-", ",", 1}, Accepted{"1,5e1", ",", 15},
                    Accepted{"1e-3", ",", 0.001}, Accepted{"25E+2 ", ",", 2500},
                    Accepted{",e5", ",", 0}, Accepted{"21,0975", ",", 21.0975},
                    Accepted{"42,195", ",", 42.195},
                    // U+066B ARABIC DECIMAL SEPARATOR, two bytes in UTF-8.
                    Accepted{"1\u066B5", "\u066B", 1.5}));

INSTANTIATE_TEST_SUITE_P(
    Range, ReadsNumber,
    testing::Values(Accepted{"4,9e-324", ",", kTiny}, Accepted{"1e-310", ",", 1e-310},
                    Accepted{"1e-400", ",", 0}, Accepted{"-1e-400", ",", -0.0},
                    Accepted{"1e-4999", ",", 0},
                    Accepted{"1,7976931348623157e308", ",", std::numeric_limits<double>::max()},
                    // Rounded to extended precision first, that lands on a tie,
                    // which then rounds to even: 2^53, not 2^53 + 2.
                    Accepted{"9007199254740993,0003", ",", 9007199254740992.0},
                    // 2^63 + 3 · 2^10 − 0.5 is a tie at 64 bits; its even
                    // neighbour is a tie for the double, which rounds up.
                    Accepted{"9223372036854778879,5", ",", 9223372036854779904.0}));

class RejectsText : public testing::TestWithParam<std::string> {};

TEST_P(RejectsText, AsNoNumberWithTheTextUnchanged) {
    const std::string& text = GetParam();
    try {
        ReadNumber(text, ",");
        FAIL() << "accepted " << text;
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "'" + text + "' ist kein gültiger Gleitkommawert");
    }
}

INSTANTIATE_TEST_SUITE_P(Form, RejectsText,
                         testing::Values("", " ", "+", "-", "e5", "1 e5", "- 5", "+-5", "--5",
                                         "\t5", "5\t", "3.500", "10.5", "1.000,5", "1,5,5", "5 5",
                                         "1e+-3", "1e3,5", "10km", "inf", "nan", "0x10",
                                         "\xEF\xBC\x91", std::string("5\0", 2), "Falsche Eingabe"));

// Format syntax in a field text is shown as it stands.
INSTANTIATE_TEST_SUITE_P(FormatSyntax, RejectsText,
                         testing::Values("%s", "%n%n%n", "%1", "{}", "'%d'", "%%"));

// Exponent digits are read only while the exponent is below 500; a number
// beyond the extended range is no number either.
INSTANTIATE_TEST_SUITE_P(Range, RejectsText,
                         testing::Values("1e5000", "1e4999", "1e4933", "-1e4933", "1e00005000"));

TEST(ReadNumber, BeyondDoubleRangeOverflows) {
    for (const char* text : {"1e400", "-1e400", "1e0500", "1,8e308"}) {
        EXPECT_THROW(ReadNumber(text, ","), EOverflow) << text;
    }
    EXPECT_EQ(ReadNumber("1", ","), 1.0);
}

// The conversion raises flags for a number beyond the extended range; they
// must not stay raised for the next operation.
TEST(ReadNumber, RejectedNumberLeavesNoFaultRaised) {
    for (const char* text : {"1e4999", "-1e4933", "1e-4999"}) {
        try {
            ReadNumber(text, ",");
        } catch (const EConvertError&) {
        }
        EXPECT_EQ(fp::RaisedFaults(), 0) << text;
#if defined(KADENZOR_X87)
        EXPECT_EQ(std::fetestexcept(fp::kFaults), 0) << text;
#endif
    }
}

// 0.3 lies above the double nearest to it: rounding upward would read the
// next one. A control word left by other code changes no number read, and
// the caller gets its word back.
TEST(ReadNumber, ForeignControlWordChangesNothing) {
    for (const std::uint16_t word : kForeignControlWords) {
        const ForeignControlWord foreign(word);
        const std::uint16_t left = ControlWord();
        EXPECT_EQ(ReadNumber("0,3", ","), 0.3) << std::hex << word;
        EXPECT_EQ(ReadNumber("-0,3", ","), -0.3) << std::hex << word;
        EXPECT_EQ(ReadNumber("1e-4940", ","), 0.0) << std::hex << word;
        EXPECT_THROW(ReadNumber("1e400", ","), EOverflow) << std::hex << word;
        EXPECT_EQ(ControlWord(), left) << std::hex << word;
    }
}

TEST(ReadNumber, LongTextsAreExact) {
    EXPECT_EQ(ReadNumber("0," + std::string(5000, '0') + "1e4999", ","), 0.01);
    EXPECT_EQ(ReadNumber("1" + std::string(4000, '0') + "e-4000", ","), 1.0);
    EXPECT_EQ(ReadNumber("0," + std::string(100000, '0') + "1", ","), 0.0);
    EXPECT_THROW(ReadNumber("1" + std::string(100000, '0'), ","), EConvertError);
}

}  // namespace
}  // namespace kadenzor
