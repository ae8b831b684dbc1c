/*
 * Tests RunPrediction, which takes a distance d in km, a time t in seconds and a value p, and
 * hands one duration per target to a callback. Predict collects the emitted pairs, and the two
 * Targets overloads turn either emitted results or a six-target order into a plain target list so
 * the two can be compared. Runs of 35 km or more are checked against kLongOrder and shorter runs
 * against kShortOrder. The tests cover worked durations to the hundredth, exact times on a
 * target's own distance, and zero time. They also check stale fault flags, foreign x87 control
 * words set before or during a run, emission before the next result is computed, and faults that
 * stop a run after a known number of results and leave no flag behind.
 */
#include "core/prediction.h"

#include <gtest/gtest.h>

#include <array>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <ios>
#include <ostream>
#include <utility>
#include <vector>

#include "core/exceptions.h"
#include "tests/core/stale_faults.h"
#include "tests/shared_cases.h"

namespace kadenzor {
namespace {

using Emitted = std::vector<std::pair<Target, double>>;

// Pairs arrive in the order the callback receives them. If the run throws, the exception
// propagates and no vector is returned.
Emitted Predict(double d, double t, int p) {
    Emitted out;
    RunPrediction(d, t, p, [&](Target target, double time) { out.emplace_back(target, time); });
    return out;
}

using testing::kLongOrder;
using testing::kShortOrder;

// Drops the times so that emission order can be compared with kShortOrder or kLongOrder on its
// own.
std::vector<Target> Targets(const Emitted& emitted) {
    std::vector<Target> targets;
    for (const auto& [target, time] : emitted) {
        targets.push_back(target);
    }
    return targets;
}

// Copies the fixed array into a vector so that ASSERT_EQ compares it with the other overload's
// result.
std::vector<Target> Targets(const std::array<Target, 6>& order) {
    return {order.begin(), order.end()};
}

struct Example {
    double d;
    double t;
    int p;
    std::vector<double> durations;  // in emission order, to 0.01 s
    friend void PrintTo(const Example& e, std::ostream* os) {
        *os << e.d << " km, " << e.t << " s, p = " << e.p;
    }
};

class WorkedExample : public ::testing::TestWithParam<Example> {};

// The target list is asserted first because the loop below indexes durations by emitted position.
TEST_P(WorkedExample, PredictsToTheHundredth) {
    const Example& example = GetParam();
    const Emitted emitted = Predict(example.d, example.t, example.p);
    // ASSERT rather than EXPECT: a wrong count or order must stop the test before the loop reads
    // past the six listed durations.
    ASSERT_EQ(Targets(emitted), Targets(example.d >= 35 ? kLongOrder : kShortOrder));
    for (std::size_t i = 0; i < emitted.size(); ++i) {
        // A tolerance of 0.005 is half a hundredth, so each listed figure is the emitted time
        // rounded to two places.
        EXPECT_NEAR(emitted[i].second, example.durations[i], 0.005) << "target " << i;
    }
}

// The run's own target keeps its time. At 10 km the fourth short-path duration is 2700, and at
// 42.195 km the first long-path one is 10800. The values 35 and 34.99 sit on either side of the
// path switch, and p = 0, 25 and 50 shift every other duration.
INSTANTIATE_TEST_SUITE_P(
    Runs, WorkedExample,
    ::testing::Values(
        Example{10, 2700, 25, {743.45, 1284.99, 1983.94, 2700, 6007.33, 12888.72}},
        Example{10, 2700, 0, {760.47, 1301.84, 1994.70, 2700, 5923.59, 12380.31}},
        Example{10, 2700, 50, {714.36, 1255.79, 1965.11, 2700, 6157.88, 13855.24}},
        Example{42.195, 10800, 25, {10800, 5033.79, 622.97, 1076.75, 1662.43, 2262.44}},
        Example{35, 10800, 25, {13269.08, 6184.61, 765.39, 1322.91, 2042.49, 2779.68}},
        Example{34.99, 10800, 25, {777.39, 1343.64, 2074.50, 2823.25, 6281.54, 13477.05}}));

// A run over a target's own distance gives its time exactly, on the short
// path for every target up to the half marathon, on the long path for the
// marathon only.
TEST(Prediction, TargetDistanceRunGivesItsTimeExactly) {
    // A time with many significant digits, so any scaling other than by exactly 1 would show.
    const double t = 1234.5678;
    // Only the first five short-path targets: target i must be emitted at index i.
    for (std::size_t i = 0; i < 5; ++i) {
        const Target target = kShortOrder[i];
        const Emitted emitted = Predict(TargetDistance(target), t, 33);
        EXPECT_EQ(emitted[i].second, t) << TargetDistance(target);
    }
    // The marathon from the half marathon and back, by the factor at 33
    // (2.1639000000000004), each product or quotient rounded once to a double.
    const Emitted half = Predict(21.0975, t, 33);
    // Index 5 is the marathon, derived from the half marathon's time, so it is compared with a
    // computed product rather than with t.
    EXPECT_EQ(half[5].second, 2671.4812624200003);

    const Emitted marathon = Predict(42.195, t, 33);
    EXPECT_EQ(marathon[0].second, t);
    // Index 1 on the long path is the quotient, t divided by the factor (about 1234.5678 /
    // 2.1639).
    EXPECT_EQ(marathon[1].second, 570.52904478025778);
}

TEST(Prediction, ZeroTimeGivesZeroOnBothPaths) {
    // Both sides of 35 km. 1e-300 gives zeros here even though with t = 2700 it overflows (see the
    // fault table).
    for (const double d : {1e-300, 0.5, 10.0, 35.0, 1e300}) {
        for (const auto& [target, time] : Predict(d, 0, 25)) {
            EXPECT_EQ(time, 0.0) << d;
        }
    }
}

// Flags raised before the run or by whoever receives a result (the window)
// are not the model's faults.
TEST(Prediction, StaleFaultFlagsChangeNothing) {
    // One distance on each path.
    for (const double d : {10.0, 50.0}) {
        const Emitted quiet = Predict(d, 2700, 25);
        Emitted noisy;
        // Flags are raised before the run and again after each result inside the callback. The
        // results must still equal the quiet run bit for bit, with no exception.
        RaiseEveryFault();
        RunPrediction(d, 2700, 25, [&](Target target, double time) {
            noisy.emplace_back(target, time);
            RaiseEveryFault();
        });
        EXPECT_EQ(noisy, quiet) << d;
    }
}

// A control word left by other code, before the run and by whoever receives a
// result, changes no result and no fault; the caller gets its word back.
TEST(Prediction, ForeignControlWordChangesNothing) {
    for (const std::uint16_t word : kForeignControlWords) {
        for (const double d : {10.0, 50.0}) {
            const Emitted quiet = Predict(d, 2700, 25);
            // Clears the flags and installs the foreign word until the end of this iteration.
            // Because left is read afterwards, it holds the foreign word the run must hand back.
            const ForeignControlWord foreign(word);
            const std::uint16_t left = ControlWord();
            Emitted noisy;
            RunPrediction(d, 2700, 25, [&](Target target, double time) {
                noisy.emplace_back(target, time);
                // Reinstalls the foreign word between results.
                SetControlWord(word);
            });
            EXPECT_EQ(noisy, quiet) << d << ", control word " << std::hex << word;
            EXPECT_EQ(ControlWord(), left) << std::hex << word;
            // Faults must still surface as exceptions under each foreign word, and the word must
            // survive the throw.
            EXPECT_THROW(Predict(-10, 2700, 25), EInvalidOp) << std::hex << word;
            EXPECT_THROW(Predict(21.0975, 1e308, 25), EOverflow) << std::hex << word;
            EXPECT_EQ(ControlWord(), left) << std::hex << word;
        }
    }
}

TEST(Prediction, EmitsEachResultBeforeComputingTheNext) {
    // An exception from emit ends the run at once.
    int calls = 0;
    // The throw comes on the second call.
    EXPECT_THROW(RunPrediction(10, 2700, 25,
                               [&](Target, double) {
                                   if (++calls == 2) {
                                       throw EConvertError("stop");
                                   }
                               }),
                 EConvertError);
    // Exactly two calls: the first result was delivered before the second was computed, and
    // nothing ran after the throw.
    EXPECT_EQ(calls, 2);
}

struct Fault {
    const char* name;
    double d;
    double t;
    bool overflow;  // else invalid
    // Number of results the callback receives before the fault is raised.
    std::size_t emittedBefore;
    friend void PrintTo(const Fault& f, std::ostream* os) { *os << f.name; }
};

class FloatingPointFault : public ::testing::TestWithParam<Fault> {};

TEST_P(FloatingPointFault, EndsTheRunWhereItHappens) {
    const Fault& fault = GetParam();
    Emitted emitted;
    const auto run = [&] {
        RunPrediction(fault.d, fault.t, 25,
                      [&](Target target, double time) { emitted.emplace_back(target, time); });
    };
    if (fault.overflow) {
        EXPECT_THROW(run(), EOverflow);
    } else {
        EXPECT_THROW(run(), EInvalidOp);
    }
    // Results emitted before the fault stay delivered.
    EXPECT_EQ(emitted.size(), fault.emittedBefore);
    // The environment is clean for the next command.
    EXPECT_EQ(fp::RaisedFaults(), 0);
#if defined(KADENZOR_X87)
    EXPECT_EQ(std::fetestexcept(fp::kFaults), 0);
#endif
    // An ordinary run right after the fault still gives the worked 743.45.
    EXPECT_NEAR(Predict(10, 2700, 25)[0].second, 743.45, 0.005);
}

// Negative distances are invalid even with zero or negative time. A subnormal distance overflows
// even with zero time. At 21.0975 km and 1e308 s, five short-path times come out and then the
// marathon overflows. Each test is named after its name field.
INSTANTIATE_TEST_SUITE_P(
    Runs, FloatingPointFault,
    ::testing::Values(Fault{"TinyDistanceKilometreTimeOverflows", 1e-300, 2700, true, 0},
                      Fault{"SubnormalDistanceReciprocalOverflows", 4e-309, 2700, true, 0},
                      Fault{"SubnormalDistanceOverflowsWithZeroTime", 4e-309, 0, true, 0},
                      Fault{"NegativeSubnormalDistanceOverflows", -4e-309, 2700, true, 0},
                      Fault{"NegativeDistanceIsInvalid", -10, 2700, false, 0},
                      Fault{"NegativeDistanceWithZeroTimeIsInvalid", -10, 0, false, 0},
                      Fault{"NegativeDistanceWithNegativeTimeIsInvalid", -5, -2700, false, 0},
                      Fault{"MarathonOverflowsAfterFiveResults", 21.0975, 1e308, true, 5},
                      Fault{"HugeTimeOverflowsOnLongPath", 35, 1.7e308, true, 0}),
    [](const ::testing::TestParamInfo<Fault>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kadenzor
