// A click of "berechnen" in the real window gives what the command's own
// tests expect: the same tables, read back from the fields and the box.
#include <gtest/gtest.h>

#include "tests/shared_cases.h"
#include "tests/windows/driven_form.h"
#include "tests/windows/window_suite.h"

namespace kadenzor::windows {
namespace {

const Outputs kOld = {"a", "b", "c", "d", "e", "f"};

Inputs InputsFrom(const std::array<const char*, 4>& texts) {
    return {texts[0], texts[1], texts[2], texts[3]};
}

// The window is active again with the focus on the button it was clicked
// by, and the next click starts afresh.
void ExpectUsable(const RunningWindow& window) {
    EXPECT_EQ(window.Active(), window.Main());
    EXPECT_EQ(window.Focus(), "berechnen");
    const testing::PredictionCase& row = testing::kPredictionCases.front();
    Fill(window, InputsOf(row));
    DragSliderTo(window, row.position);
    const Outcome outcome = Calculate(window);
    EXPECT_FALSE(outcome.box);
    EXPECT_EQ(OutputsOf(window).at(0), row.times.at(0));
}

using Predictions = WindowCases<testing::PredictionCase>;

TEST_P(Predictions, FillTheSixFields) {
    const testing::PredictionCase& row = GetParam();
    Fill(Window(), InputsOf(row));
    DragSliderTo(Window(), row.position);
    SetOutputs(Window(), kOld);
    const Outcome outcome = Calculate(Window());
    ASSERT_FALSE(outcome.box) << outcome.box->text;
    EXPECT_TRUE(outcome.ended);
    Outputs expected;
    for (std::size_t i = 0; i < row.order.size(); ++i) {
        expected.at(static_cast<std::size_t>(row.order.at(i))) = row.times.at(i);
    }
    EXPECT_EQ(OutputsOf(Window()), expected);
    EXPECT_EQ(InputsOf(Window()), InputsOf(row));
}

INSTANTIATE_TEST_SUITE_P(Rows, Predictions, ::testing::ValuesIn(testing::kPredictionCases));

using Failures = WindowCases<testing::FailureCase>;

// Every message ends in a letter, so the box adds one full stop.
TEST_P(Failures, ShowTheBoxAndKeepTheFields) {
    const testing::FailureCase& failure = GetParam();
    Fill(Window(), InputsFrom(failure.inputs));
    SetOutputs(Window(), kOld);
    const Outcome outcome = Calculate(Window());
    ASSERT_TRUE(outcome.box);
    EXPECT_EQ(outcome.box->text, std::string(failure.message) + ".");
    EXPECT_EQ(outcome.box->caption, "Kadenzor");
    EXPECT_EQ(outcome.box->buttons, 1);
    EXPECT_TRUE(outcome.box->okButton);
    EXPECT_TRUE(outcome.box->icon);
    ASSERT_TRUE(outcome.ended);
    EXPECT_EQ(InputsOf(Window()), InputsFrom(failure.inputs));
    Outputs expected = kOld;
    for (std::size_t i = 0; i < failure.writesBefore; ++i) {
        expected.at(static_cast<std::size_t>(testing::kShortOrder.at(i))) = failure.written;
    }
    EXPECT_EQ(OutputsOf(Window()), expected);
    ExpectUsable(Window());
}

INSTANTIATE_TEST_SUITE_P(Roads, Failures, ::testing::ValuesIn(testing::kFailureCases),
                         [](const ::testing::TestParamInfo<testing::FailureCase>& info) {
                             return std::string(info.param.name);
                         });

using Calculation = WindowSuite;

// A zero distance is answered in the field, without a box; the time fields
// are not read, so empty ones do no harm.
TEST_F(Calculation, ZeroDistanceAnswersFalscheEingabe) {
    for (const char* zero : {"0", ",", "-0", " 0,000e7 "}) {
        Fill(Window(), {zero, "", "", ""});
        SetOutputs(Window(), kOld);
        const Outcome outcome = Calculate(Window());
        EXPECT_FALSE(outcome.box) << zero;
        EXPECT_EQ(InputsOf(Window()), (Inputs{"Falsche Eingabe", "", "", ""})) << zero;
        EXPECT_EQ(OutputsOf(Window()), kOld) << zero;
    }
}

}  // namespace
}  // namespace kadenzor::windows
