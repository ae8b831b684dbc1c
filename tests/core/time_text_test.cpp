/*
 * Tests FormatTime, which rounds a duration in seconds to the nearest whole second, halves away
 * from zero, and writes it as hours, then two-digit minutes and seconds. Anything that rounds to
 * 100 hours or more gives "Überlauf" instead. A negative value gets a minus sign only when its
 * magnitude rounds to at least one second. Not-a-number and infinities throw EInvalidOp. A foreign
 * x87 control word must change neither the text nor the caller's word.
 */
#include "core/time_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ios>
#include <limits>
#include <ostream>
#include <string>

#include "core/exceptions.h"
#include "tests/core/stale_faults.h"

namespace kadenzor {
namespace {

struct TimeTextCase {
    double seconds;
    std::string text;
    friend void PrintTo(const TimeTextCase& c, std::ostream* os) { *os << c.seconds; }
};

class TimeText : public testing::TestWithParam<TimeTextCase> {};

TEST_P(TimeText, Formats) {
    // Each case is checked for exact text equality.
    EXPECT_EQ(FormatTime(GetParam().seconds), GetParam().text) << GetParam().seconds;
}

constexpr double kMax = std::numeric_limits<double>::max();
// The smallest positive double, which must round to zero seconds.
constexpr double kTiny = std::numeric_limits<double>::denorm_min();

// For example, 9.4 becomes 9 s and 0.5 becomes 1 s, and 12889.4 rounds to 12889 s, which is 3 h 34
// min 49 s.
INSTANTIATE_TEST_SUITE_P(Rounding, TimeText,
                         testing::Values(TimeTextCase{0, "0:00:00"}, TimeTextCase{9.4, "0:00:09"},
                                         TimeTextCase{59.4, "0:00:59"},
                                         TimeTextCase{0.5, "0:00:01"},
                                         TimeTextCase{kTiny, "0:00:00"},
                                         // Half a second less one double step: 0.5 is added in
                                         // extended precision, so this does not round up.
                                         TimeTextCase{0.49999999999999994, "0:00:00"},
                                         TimeTextCase{60, "0:01:00"}, TimeTextCase{3600, "1:00:00"},
                                         TimeTextCase{2700, "0:45:00"},
                                         TimeTextCase{12889.4, "3:34:49"}));

// Rounding up carries through every field: 3599.5 becomes 3600 s, which is 1:00:00. Hours have no
// fixed width, so 35999.5 gives 10:00:00.
INSTANTIATE_TEST_SUITE_P(
    Carries, TimeText,
    testing::Values(TimeTextCase{59.5, "0:01:00"}, TimeTextCase{599.5, "0:10:00"},
                    TimeTextCase{3599.4, "0:59:59"}, TimeTextCase{3599.5, "1:00:00"},
                    TimeTextCase{35999.5, "10:00:00"}, TimeTextCase{36000, "10:00:00"},
                    TimeTextCase{359999.4, "99:59:59"}));

// 359999.5 rounds to 360000 s (100 hours) and overflows, while 359999.4 still fits as 99:59:59.
INSTANTIATE_TEST_SUITE_P(Overflow, TimeText,
                         testing::Values(TimeTextCase{359999.5, "Überlauf"},
                                         TimeTextCase{360000, "Überlauf"},
                                         TimeTextCase{1e300, "Überlauf"},
                                         TimeTextCase{kMax, "Überlauf"}));

// A negative duration shows a minus sign before the text of its magnitude.
INSTANTIATE_TEST_SUITE_P(
    Negative, TimeText,
    testing::Values(TimeTextCase{-100, "-0:01:40"}, TimeTextCase{-3600.5, "-1:00:01"},
                    TimeTextCase{-0.5, "-0:00:01"}, TimeTextCase{-59.5, "-0:01:00"},
                    TimeTextCase{-0.4, "0:00:00"}, TimeTextCase{-0.0, "0:00:00"},
                    TimeTextCase{-kTiny, "0:00:00"}, TimeTextCase{-359999.4, "-99:59:59"},
                    TimeTextCase{-359999.5, "Überlauf"}, TimeTextCase{-596524.0 * 3600, "Überlauf"},
                    TimeTextCase{-kMax, "Überlauf"}));

// NaN and both infinities throw. The last check shows that a throw leaves the next call formatting
// normally.
TEST(TimeText, NotFiniteIsAnInvalidOperation) {
    for (const double x :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
          -std::numeric_limits<double>::infinity()}) {
        EXPECT_THROW(FormatTime(x), EInvalidOp) << x;
    }
    EXPECT_EQ(FormatTime(2700), "0:45:00");
}

// Half a second less one double step gives "0:00:01" where 0.5 is added at
// 53-bit precision or rounding upward: a control word left by other code
// changes no text, and the caller gets its word back.
TEST(TimeText, ForeignControlWordChangesNothing) {
    for (const std::uint16_t word : kForeignControlWords) {
        const ForeignControlWord foreign(word);
        // Read after installing, so left holds the foreign word FormatTime must restore.
        const std::uint16_t left = ControlWord();
        EXPECT_EQ(FormatTime(0.49999999999999994), "0:00:00") << std::hex << word;
        // Both signs of the near-half value must round to plain zero.
        EXPECT_EQ(FormatTime(-0.49999999999999994), "0:00:00") << std::hex << word;
        EXPECT_EQ(FormatTime(12889.4), "3:34:49") << std::hex << word;
        EXPECT_THROW(FormatTime(std::numeric_limits<double>::quiet_NaN()), EInvalidOp)
            << std::hex << word;
        EXPECT_EQ(ControlWord(), left) << std::hex << word;
    }
}

}  // namespace
}  // namespace kadenzor
