/*
 * Runs Calculate against a view that logs every field access, so the tests can check both the
 * texts written and the order of reads and writes. Each parameterized row gives four input texts
 * and an endurance position and expects the prediction writes in full. The other tests cover a
 * zero distance, failing inputs, a foreign x87 control word and a negative time. Every call passes
 * "," as the decimal separator.
 */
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
    // Position is returned unchanged by EndurancePosition, and each input text is kept by value so
    // that SetInputText can be checked against the originals.
    RecordingView(std::array<std::string, 4> inputs, int position)
        : inputs_(std::move(inputs)), position_(position) {
        // Every prediction starts as "alt", so after a failure the tests can tell which targets
        // were written and which kept their old text.
        outputs_.fill("alt");
    }

    // Logs "read <name>" before returning, so Log shows whether an input was read at all and in
    // what order.
    [[nodiscard]] std::string InputText(Input input) const override {
        log_.push_back("read " + Name(input));
        return inputs_.at(Index(input));
    }
    // Input writes go only to the log, not to Writes; the zero-distance answer "Falsche Eingabe"
    // arrives through here.
    void SetInputText(Input input, const std::string& text) override {
        log_.push_back(Name(input) + " " + text);
        inputs_.at(Index(input)) = text;
    }
    // Const yet logging, which is why log_ is mutable.
    [[nodiscard]] int EndurancePosition() const override {
        log_.emplace_back("position");
        return position_;
    }
    // Each prediction goes to both lists: Log interleaves it with reads and input writes, and
    // Writes holds predictions alone for the row comparisons.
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

    // Names are looked up by the enum's underlying value, so the order of each name table must
    // follow the enum; at() throws for a value past the end.
    static std::string Name(Input input) {
        constexpr std::array kNames = {"distance", "hours", "minutes", "seconds"};
        return kNames.at(Index(input));
    }
    static std::string Name(Target target) {
        constexpr std::array kNames = {"3000m", "5000m", "7.5km", "10km", "half", "marathon"};
        return kNames.at(Index(target));
    }

private:
    // Shared by Input and Target: both enums are turned into array indices by their underlying
    // values.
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

// One case: the four input texts (distance, hours, minutes, seconds), the position and the exact
// list of "target text" writes expected.
struct WriteRow {
    std::array<std::string, 4> inputs;
    int position;
    std::vector<std::string> writes;
    friend void PrintTo(const WriteRow& row, std::ostream* os) {
        *os << row.inputs[0] << "; " << row.inputs[1] << ", " << row.inputs[2] << ", "
            << row.inputs[3] << "; " << row.position;
    }
};

class WritesInPathOrder : public ::testing::TestWithParam<WriteRow> {};

TEST_P(WritesInPathOrder, AfterReadingEverything) {
    const WriteRow& row = GetParam();
    RecordingView view(row.inputs, row.position);
    Calculate(view, ",");
    EXPECT_EQ(view.Writes(), row.writes);
    // The first five log entries must be the four input reads followed by the position, so no
    // write and no other read may come before them.
    const std::vector<std::string> reads(view.Log().begin(), view.Log().begin() + 5);
    EXPECT_EQ(reads, (std::vector<std::string>{"read distance", "read hours", "read minutes",
                                               "read seconds", "position"}));
}

// Pairs order[i] with texts[i] in the same "name text" form that SetPredictionText logs.
std::vector<std::string> Writes(const std::array<Target, 6>& order,
                                const std::array<const char*, 6>& texts) {
    std::vector<std::string> writes;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        writes.push_back(RecordingView::Name(order.at(i)) + " " + texts.at(i));
    }
    return writes;
}

std::vector<std::string> Short(const std::array<const char*, 6>& texts) {
    return Writes(testing::kShortOrder, texts);
}

// Marathon, half marathon, then 3000 m to 10 km.
std::vector<std::string> Long(const std::array<const char*, 6>& texts) {
    return Writes(testing::kLongOrder, texts);
}

// 10 km in 45:00 writes "0:45:00" for 10 km at every position, and only the other targets move
// with it, from a 3:26:20 marathon at 0 to 3:50:55 at 50. The positions 10/11, 25/26 and 40/41
// straddle the coefficient breaks. 90 minutes and 1 h 30 give the same texts, and 34,99 km still
// takes this path. At 10 h for 1 km, 10 km and longer show "Überlauf", and a zero time gives zero
// everywhere.
INSTANTIATE_TEST_SUITE_P(
    ShortPath, WritesInPathOrder,
    ::testing::Values(
        WriteRow{{"10", "0", "45", "0"},
                 25,
                 Short({"0:12:23", "0:21:25", "0:33:04", "0:45:00", "1:40:07", "3:34:49"})},
        WriteRow{{"10", "0", "45", "0"},
                 0,
                 Short({"0:12:40", "0:21:42", "0:33:15", "0:45:00", "1:38:44", "3:26:20"})},
        WriteRow{{"10", "0", "45", "0"},
                 10,
                 Short({"0:12:32", "0:21:33", "0:33:09", "0:45:00", "1:39:26", "3:30:47"})},
        WriteRow{{"10", "0", "45", "0"},
                 11,
                 Short({"0:12:31", "0:21:33", "0:33:09", "0:45:00", "1:39:28", "3:31:03"})},
        WriteRow{{"10", "0", "45", "0"},
                 26,
                 Short({"0:12:23", "0:21:24", "0:33:03", "0:45:00", "1:40:12", "3:35:12"})},
        WriteRow{{"10", "0", "45", "0"},
                 40,
                 Short({"0:12:10", "0:21:12", "0:32:55", "0:45:00", "1:41:15", "3:40:43"})},
        WriteRow{{"10", "0", "45", "0"},
                 41,
                 Short({"0:12:09", "0:21:10", "0:32:54", "0:45:00", "1:41:23", "3:41:44"})},
        WriteRow{{"10", "0", "45", "0"},
                 50,
                 Short({"0:11:54", "0:20:56", "0:32:45", "0:45:00", "1:42:38", "3:50:55"})},
        WriteRow{{"10", "0", "90", "0"},
                 25,
                 Short({"0:24:47", "0:42:50", "1:06:08", "1:30:00", "3:20:15", "7:09:37"})},
        WriteRow{{"10", "1", "30", "0"},
                 25,
                 Short({"0:24:47", "0:42:50", "1:06:08", "1:30:00", "3:20:15", "7:09:37"})},
        WriteRow{{"5", "0", "20", "0"},
                 25,
                 Short({"0:11:34", "0:20:00", "0:30:53", "0:42:01", "1:33:30", "3:20:36"})},
        WriteRow{{"3", "0", "10", "0"},
                 25,
                 Short({"0:10:00", "0:17:17", "0:26:41", "0:36:19", "1:20:48", "2:53:22"})},
        WriteRow{{"21,0975", "1", "30", "0"},
                 25,
                 Short({"0:11:08", "0:19:15", "0:29:43", "0:40:27", "1:30:00", "3:13:06"})},
        WriteRow{{"34,99", "3", "0", "0"},
                 25,
                 Short({"0:12:57", "0:22:24", "0:34:35", "0:47:03", "1:44:42", "3:44:37"})},
        WriteRow{{"1", "0", "3", "0"},
                 25,
                 Short({"0:09:44", "0:16:49", "0:25:58", "0:35:21", "1:18:38", "2:48:43"})},
        WriteRow{{"1", "10", "0", "0"},
                 50,
                 Short({"33:38:40", "59:08:40", "92:33:05", "Überlauf", "Überlauf", "Überlauf"})},
        WriteRow{{"10", "0", "0", "0"},
                 25,
                 Short({"0:00:00", "0:00:00", "0:00:00", "0:00:00", "0:00:00", "0:00:00"})}));

// Distances from 35 km up write the marathon first. For 42,195 km that first write is the input
// time itself, 3:00:00.
INSTANTIATE_TEST_SUITE_P(
    LongPath, WritesInPathOrder,
    ::testing::Values(
        WriteRow{{"42,195", "3", "0", "0"},
                 25,
                 Long({"3:00:00", "1:23:54", "0:10:23", "0:17:57", "0:27:42", "0:37:42"})},
        WriteRow{{"42,195", "3", "0", "0"},
                 0,
                 Long({"3:00:00", "1:26:07", "0:11:03", "0:18:56", "0:29:00", "0:39:15"})},
        WriteRow{{"42,195", "3", "0", "0"},
                 50,
                 Long({"3:00:00", "1:20:00", "0:09:17", "0:16:19", "0:25:32", "0:35:05"})},
        WriteRow{{"35", "3", "0", "0"},
                 25,
                 Long({"3:41:09", "1:43:05", "0:12:45", "0:22:03", "0:34:02", "0:46:20"})},
        WriteRow{{"50", "4", "0", "0"},
                 25,
                 Long({"3:19:05", "1:32:47", "0:11:29", "0:19:51", "0:30:39", "0:41:42"})}));

// A distance of 0 is answered in the distance field; the time is not read.
TEST(CalculateCommand, ZeroDistanceAnswersFalscheEingabe) {
    // Every text here reads as zero, "1e-400" by underflow. The log must hold exactly two entries,
    // so neither the time fields nor the position are read and no prediction is written.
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
    // Calculate must throw a kadenzor Exception. A return counts as a failure, and anything else
    // that is thrown escapes the test.
    try {
        Calculate(view, ",");
        FAIL() << "no failure";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), failure.message);
        const auto* notANumber = dynamic_cast<const InputNotANumber*>(&e);
        // The exception must be an InputNotANumber exactly when the case names a field, and then
        // it must name that field.
        EXPECT_EQ(notANumber != nullptr, failure.field.has_value());
        if (notANumber != nullptr && failure.field.has_value()) {
            EXPECT_EQ(notANumber->Field(), *failure.field);
        }
    }
    EXPECT_EQ(view.Writes().size(), failure.writesBefore);
    // Input texts must equal the originals even after a failure.
    EXPECT_EQ(view.Inputs(), inputs);
    for (std::size_t i = 0; i < view.Outputs().size(); ++i) {
        // Compared by target index, so the predictions written before the failure must be the
        // first writesBefore targets in enum order, all carrying failure.written.
        const std::string& expected = i < failure.writesBefore ? failure.written : "alt";
        EXPECT_EQ(view.Outputs().at(i), expected) << RecordingView::Name(Target(i));
    }
}

// Each instance is named after its case's name field, which must therefore be a valid gtest name.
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
    // Sets the foreign word after every prediction write, so the computation of the later targets
    // must not depend on the word left by the window.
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
    // The word read after setting up the foreign one must be the same after both calls, so
    // Calculate hands the caller back its control word.
    for (const std::uint16_t word : kForeignControlWords) {
        const ForeignControlWord foreign(word);
        const std::uint16_t left = ControlWord();
        ForeignWordView half({"10", "0", "0", "0,49999999999999994"}, word);
        // Only the half marathon and the marathon round to a second or more here: "0:00:01" and
        // "0:00:02".
        Calculate(half, ",");
        EXPECT_EQ(half.Writes(),
                  Short({"0:00:00", "0:00:00", "0:00:00", "0:00:00", "0:00:01", "0:00:02"}))
            << std::hex << word;
        // Must match the 50 km row of the long path exactly.
        ForeignWordView longPath({"50", "4", "0", "0"}, word);
        Calculate(longPath, ",");
        EXPECT_EQ(longPath.Writes(),
                  Long({"3:19:05", "1:32:47", "0:11:29", "0:19:51", "0:30:39", "0:41:42"}))
            << std::hex << word;
        EXPECT_EQ(ControlWord(), left) << std::hex << word;
    }
}

TEST(CalculateCommand, NegativeTimeShowsSignedTexts) {
    // The magnitudes match the 10 km, 45:00, position 25 row; a negative time only adds a leading
    // minus to each text.
    RecordingView view({"10", "0", "-45", "0"}, 25);
    Calculate(view, ",");
    EXPECT_EQ(view.Writes(),
              Short({"-0:12:23", "-0:21:25", "-0:33:04", "-0:45:00", "-1:40:07", "-3:34:49"}));
}

}  // namespace
}  // namespace kadenzor
