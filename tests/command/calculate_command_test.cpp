#include "command/calculate_command.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <ios>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "core/exceptions.h"
#include "tests/core/stale_faults.h"
#include "tests/shared_cases.h"

namespace kadenzor {
namespace {

// A window stand-in that records every read and write in order, naming the
// fields by what they hold.
class RecordingView : public FormView {
public:
    RecordingView(std::array<std::string, 4> inputs, int position)
        : inputs_(std::move(inputs)), position_(position) {
        outputs_.fill("alt");
    }

    [[nodiscard]] std::string InputText(Input input) const override {
        log_.push_back("read " + Name(input));
        return inputs_.at(Index(input));
    }
    void SetInputText(Input input, const std::string& text) override {
        log_.push_back(Name(input) + " " + text);
        inputs_.at(Index(input)) = text;
    }
    [[nodiscard]] int EndurancePosition() const override {
        log_.emplace_back("position");
        return position_;
    }
    void SetPredictionText(Target target, const std::string& text) override {
        log_.push_back(Name(target) + " " + text);
        writes_.push_back(Name(target) + " " + text);
        outputs_.at(Index(target)) = text;
    }

    [[nodiscard]] const std::vector<std::string>& Log() const { return log_; }
    [[nodiscard]] const std::array<std::string, 4>& Inputs() const { return inputs_; }
    [[nodiscard]] const std::array<std::string, 6>& Outputs() const { return outputs_; }
    // The predictions written, in order.
    [[nodiscard]] const std::vector<std::string>& Writes() const { return writes_; }

    static std::string Name(Input input) {
        constexpr std::array kNames = {"distance", "hours", "minutes", "seconds"};
        return kNames.at(Index(input));
    }
    static std::string Name(Target target) {
        constexpr std::array kNames = {"3000m", "5000m", "7.5km", "10km", "half", "marathon"};
        return kNames.at(Index(target));
    }

private:
    template <class Role>
    static std::size_t Index(Role role) {
        return static_cast<std::size_t>(role);
    }

    std::array<std::string, 4> inputs_;
    std::array<std::string, 6> outputs_;
    int position_;
    mutable std::vector<std::string> log_;
    std::vector<std::string> writes_;
};

std::vector<std::string> Writes(const std::array<Target, 6>& order,
                                const std::array<const char*, 6>& texts) {
    std::vector<std::string> writes;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        writes.push_back(RecordingView::Name(order.at(i)) + " " + texts.at(i));
    }
    return writes;
}

class WritesInPathOrder : public ::testing::TestWithParam<testing::PredictionCase> {};

TEST_P(WritesInPathOrder, AfterReadingEverything) {
    const testing::PredictionCase& row = GetParam();
    RecordingView view({row.inputs[0], row.inputs[1], row.inputs[2], row.inputs[3]}, row.position);
    Calculate(view, ",");
    EXPECT_EQ(view.Writes(), Writes(row.order, row.times));
    const std::vector<std::string> reads(view.Log().begin(), view.Log().begin() + 5);
    EXPECT_EQ(reads, (std::vector<std::string>{"read distance", "read hours", "read minutes",
                                               "read seconds", "position"}));
}

INSTANTIATE_TEST_SUITE_P(Paths, WritesInPathOrder, ::testing::ValuesIn(testing::kPredictionCases));

// A distance of 0 is answered in the distance field; the time is not read.
TEST(CalculateCommand, ZeroDistanceAnswersFalscheEingabe) {
    for (const char* zero : {"0", ",", "-0", "  0,000e7 ", "1e-400"}) {
        RecordingView view({zero, "", "", ""}, 25);
        Calculate(view, ",");
        EXPECT_EQ(view.Log(),
                  (std::vector<std::string>{"read distance", "distance Falsche Eingabe"}))
            << zero;
    }
}

class FailingCommand : public ::testing::TestWithParam<testing::FailureCase> {};

// Outputs written before a failure keep their new texts; all others keep theirs.
TEST_P(FailingCommand, LeavesTheFieldsAsTheyWere) {
    const testing::FailureCase& failure = GetParam();
    const std::array<std::string, 4> inputs = {failure.inputs[0], failure.inputs[1],
                                               failure.inputs[2], failure.inputs[3]};
    RecordingView view(inputs, 25);
    try {
        Calculate(view, ",");
        FAIL() << "no failure";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), failure.message);
        const auto* notANumber = dynamic_cast<const InputNotANumber*>(&e);
        EXPECT_EQ(notANumber != nullptr, failure.field.has_value());
        if (notANumber != nullptr && failure.field.has_value()) {
            EXPECT_EQ(notANumber->Field(), *failure.field);
        }
    }
    EXPECT_EQ(view.Writes().size(), failure.writesBefore);
    EXPECT_EQ(view.Inputs(), inputs);
    for (std::size_t i = 0; i < view.Outputs().size(); ++i) {
        const std::string& expected = i < failure.writesBefore ? failure.written : "alt";
        EXPECT_EQ(view.Outputs().at(i), expected) << RecordingView::Name(Target(i));
    }
}

INSTANTIATE_TEST_SUITE_P(Roads, FailingCommand, ::testing::ValuesIn(testing::kFailureCases),
                         [](const ::testing::TestParamInfo<testing::FailureCase>& info) {
                             return std::string(info.param.name);
                         });

// A window whose writes leave the x87 unit with a foreign control word, as a
// DLL that a window loads may.
class ForeignWordView : public RecordingView {
public:
    ForeignWordView(std::array<std::string, 4> inputs, std::uint16_t word)
        : RecordingView(std::move(inputs), 25), word_(word) {}
    void SetPredictionText(Target target, const std::string& text) override {
        RecordingView::SetPredictionText(target, text);
        SetControlWord(word_);
    }

private:
    std::uint16_t word_;
};

// The same texts whatever control word the caller and the window leave: half
// a second less one double step over 10 km is "0:00:01" when the time text
// adds 0.5 at 53 bits, and 50 km give other durations there.
TEST(CalculateCommand, ForeignControlWordChangesNoText) {
    for (const std::uint16_t word : kForeignControlWords) {
        const ForeignControlWord foreign(word);
        const std::uint16_t left = ControlWord();
        ForeignWordView half({"10", "0", "0", "0,49999999999999994"}, word);
        Calculate(half, ",");
        EXPECT_EQ(half.Writes(), Writes(testing::kShortOrder, {"0:00:00", "0:00:00", "0:00:00",
                                                               "0:00:00", "0:00:01", "0:00:02"}))
            << std::hex << word;
        ForeignWordView longPath({"50", "4", "0", "0"}, word);
        Calculate(longPath, ",");
        EXPECT_EQ(longPath.Writes(), Writes(testing::kLongOrder, {"3:19:05", "1:32:47", "0:11:29",
                                                                  "0:19:51", "0:30:39", "0:41:42"}))
            << std::hex << word;
        EXPECT_EQ(ControlWord(), left) << std::hex << word;
    }
}

TEST(CalculateCommand, NegativeTimeShowsSignedTexts) {
    RecordingView view({"10", "0", "-45", "0"}, 25);
    Calculate(view, ",");
    EXPECT_EQ(view.Writes(), Writes(testing::kShortOrder, {"-0:12:23", "-0:21:25", "-0:33:04",
                                                           "-0:45:00", "-1:40:07", "-3:34:49"}));
}

}  // namespace
}  // namespace kadenzor
