/*
 * Holds the expected results shared by the model, command and window tests and the command's fuzz
 * target. These are the order of the six targets on each path, inputs that the calculate command
 * answers with six times, and inputs that end it in a failure. All texts and messages are those of
 * a German locale with the decimal comma. Each test walks the same rows, so a changed expectation
 * shows up in all of them at once.
 */
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <ostream>

#include "command/form_view.h"
#include "core/prediction.h"

// What the tests of the model, the command and the window, and the command's
// fuzz target, expect alike.
namespace kadenzor::testing {

// The order in which each path gives its six times: below 35 km the short
// path, from 35 km on the long one.
inline constexpr std::array kShortOrder = {Target::Metres3000,    Target::Metres5000,
                                           Target::Kilometres7_5, Target::Kilometres10,
                                           Target::HalfMarathon,  Target::Marathon};
// The long path gives the marathon first and the half marathon second, then the four shorter
// targets ascending; in every 42,195 km row the first time is the entered 3:00:00 again.
inline constexpr std::array kLongOrder = {Target::Marathon,      Target::HalfMarathon,
                                          Target::Metres3000,    Target::Metres5000,
                                          Target::Kilometres7_5, Target::Kilometres10};

// Inputs that the command answers with six times, and the times in the order
// in which the path gives them; under a German locale (decimal comma).
struct PredictionCase {
    // Read with the decimal comma, so "21,0975" is 21.0975 km; with 10 km entered, the kShortOrder
    // entry for 10 km repeats the entered time, e.g. 0:45:00.
    std::array<const char*, 4> inputs;  // distance, hours, minutes, seconds
    // Passed to the prediction as its position; at 10 km in 45 min, raising it from 0 to 50
    // shortens the 3000 m time from 0:12:40 to 0:11:54 and lengthens the marathon from 3:26:20 to
    // 3:50:55.
    int position;
    // kShortOrder for distances below 35 km and kLongOrder from 35 km on; the rows at 34,99 km and
    // at 35 km pin the two sides of that boundary.
    std::array<Target, 6> order;
    // Hours are not limited to two digits, as "92:33:05" shows; "Überlauf" stands in place of each
    // of the last three times in the 1 km, 10 h row.
    std::array<const char*, 6> times;
    // The googletest printing hook for a parameter row, giving e.g. "10; 0, 45, 0; 25"; the
    // expected times are left out.
    friend void PrintTo(const PredictionCase& row, std::ostream* os) {
        *os << row.inputs[0] << "; " << row.inputs[1] << ", " << row.inputs[2] << ", "
            << row.inputs[3] << "; " << row.position;
    }
};

// Equal durations in different fields give equal rows, as 0 h 90 min and 1 h 30 min show.
// Neighbouring positions (10 and 11, 25 and 26, 40 and 41) pin differences of a second or less. A
// zero time gives six "0:00:00".
inline constexpr std::array kPredictionCases = {
    PredictionCase{{"10", "0", "45", "0"},
                   25,
                   kShortOrder,
                   {"0:12:23", "0:21:25", "0:33:04", "0:45:00", "1:40:07", "3:34:49"}},
    PredictionCase{{"10", "0", "45", "0"},
                   0,
                   kShortOrder,
                   {"0:12:40", "0:21:42", "0:33:15", "0:45:00", "1:38:44", "3:26:20"}},
    PredictionCase{{"10", "0", "45", "0"},
                   10,
                   kShortOrder,
                   {"0:12:32", "0:21:33", "0:33:09", "0:45:00", "1:39:26", "3:30:47"}},
    PredictionCase{{"10", "0", "45", "0"},
                   11,
                   kShortOrder,
                   {"0:12:31", "0:21:33", "0:33:09", "0:45:00", "1:39:28", "3:31:03"}},
    PredictionCase{{"10", "0", "45", "0"},
                   26,
                   kShortOrder,
                   {"0:12:23", "0:21:24", "0:33:03", "0:45:00", "1:40:12", "3:35:12"}},
    PredictionCase{{"10", "0", "45", "0"},
                   40,
                   kShortOrder,
                   {"0:12:10", "0:21:12", "0:32:55", "0:45:00", "1:41:15", "3:40:43"}},
    PredictionCase{{"10", "0", "45", "0"},
                   41,
                   kShortOrder,
                   {"0:12:09", "0:21:10", "0:32:54", "0:45:00", "1:41:23", "3:41:44"}},
    PredictionCase{{"10", "0", "45", "0"},
                   50,
                   kShortOrder,
                   {"0:11:54", "0:20:56", "0:32:45", "0:45:00", "1:42:38", "3:50:55"}},
    PredictionCase{{"10", "0", "90", "0"},
                   25,
                   kShortOrder,
                   {"0:24:47", "0:42:50", "1:06:08", "1:30:00", "3:20:15", "7:09:37"}},
    PredictionCase{{"10", "1", "30", "0"},
                   25,
                   kShortOrder,
                   {"0:24:47", "0:42:50", "1:06:08", "1:30:00", "3:20:15", "7:09:37"}},
    PredictionCase{{"5", "0", "20", "0"},
                   25,
                   kShortOrder,
                   {"0:11:34", "0:20:00", "0:30:53", "0:42:01", "1:33:30", "3:20:36"}},
    PredictionCase{{"3", "0", "10", "0"},
                   25,
                   kShortOrder,
                   {"0:10:00", "0:17:17", "0:26:41", "0:36:19", "1:20:48", "2:53:22"}},
    PredictionCase{{"21,0975", "1", "30", "0"},
                   25,
                   kShortOrder,
                   {"0:11:08", "0:19:15", "0:29:43", "0:40:27", "1:30:00", "3:13:06"}},
    PredictionCase{{"34,99", "3", "0", "0"},
                   25,
                   kShortOrder,
                   {"0:12:57", "0:22:24", "0:34:35", "0:47:03", "1:44:42", "3:44:37"}},
    PredictionCase{{"1", "0", "3", "0"},
                   25,
                   kShortOrder,
                   {"0:09:44", "0:16:49", "0:25:58", "0:35:21", "1:18:38", "2:48:43"}},
    PredictionCase{{"1", "10", "0", "0"},
                   50,
                   kShortOrder,
                   {"33:38:40", "59:08:40", "92:33:05", "Überlauf", "Überlauf", "Überlauf"}},
    PredictionCase{{"10", "0", "0", "0"},
                   25,
                   kShortOrder,
                   {"0:00:00", "0:00:00", "0:00:00", "0:00:00", "0:00:00", "0:00:00"}},
    PredictionCase{{"42,195", "3", "0", "0"},
                   25,
                   kLongOrder,
                   {"3:00:00", "1:23:54", "0:10:23", "0:17:57", "0:27:42", "0:37:42"}},
    PredictionCase{{"42,195", "3", "0", "0"},
                   0,
                   kLongOrder,
                   {"3:00:00", "1:26:07", "0:11:03", "0:18:56", "0:29:00", "0:39:15"}},
    PredictionCase{{"42,195", "3", "0", "0"},
                   50,
                   kLongOrder,
                   {"3:00:00", "1:20:00", "0:09:17", "0:16:19", "0:25:32", "0:35:05"}},
    PredictionCase{{"35", "3", "0", "0"},
                   25,
                   kLongOrder,
                   {"3:41:09", "1:43:05", "0:12:45", "0:22:03", "0:34:02", "0:46:20"}},
    PredictionCase{{"50", "4", "0", "0"},
                   25,
                   kLongOrder,
                   {"3:19:05", "1:32:47", "0:11:29", "0:19:51", "0:30:39", "0:41:42"}},
};

// Inputs that end the calculate command in a failure, with its message, how
// many outputs it wrote first and what it wrote there; under a German locale
// (decimal comma).
struct FailureCase {
    const char* name;
    std::array<const char*, 4> inputs;  // distance, hours, minutes, seconds
    const char* message;
    // Nonzero only for MarathonBeyondDouble, where five outputs are written before the failure,
    // each with the text in written.
    std::size_t writesBefore;
    const char* written;           // the text of each output written before the failure
    // Set only when a field's text fails to read, in which case the message quotes that text; rows
    // that fail in the arithmetic leave it empty.
    std::optional<Input> field{};  // the input whose text is no number, if one is
};

// Expected for a negative distance, with or without a time.
inline constexpr const char* kInvalid = "Ungültige Gleitkommaoperation";
// Expected when a read value or the duration goes beyond the double range, and also for tiny and
// subnormal distances.
inline constexpr const char* kOverflow = "Gleitkommaüberlauf";

// Rows end at the first field that fails to read, so with all four texts empty only the distance
// is named. "1e5000" fails to read, while "1e400" reads and ends in kOverflow. A point under the
// comma locale, words, characters beyond the Basic Multilingual Plane and format-like text all
// give the quoting message. "1e305" hours overflows although it is a finite double itself.
inline constexpr std::array kFailureCases = {
    FailureCase{"EmptyDistance",
                {"", "", "", ""},
                "'' ist kein gültiger Gleitkommawert",
                0,
                "",
                Input::Distance},
    FailureCase{"EmptyHours",
                {"10", "", "45", "0"},
                "'' ist kein gültiger Gleitkommawert",
                0,
                "",
                Input::Hours},
    FailureCase{"PointUnderComma",
                {"10.5", "0", "45", "0"},
                "'10.5' ist kein gültiger Gleitkommawert",
                0,
                "",
                Input::Distance},
    FailureCase{"AnsweredDistance",
                {"Falsche Eingabe", "0", "45", "0"},
                "'Falsche Eingabe' ist kein gültiger Gleitkommawert",
                0,
                "",
                Input::Distance},
    // Beyond the Basic Multilingual Plane: a surrogate pair in UTF-16.
    FailureCase{"Surrogates",
                {"\U0001D11E\u00E4", "0", "45", "0"},
                "'\U0001D11E\u00E4' ist kein gültiger Gleitkommawert",
                0,
                "",
                Input::Distance},
    FailureCase{"FormatSyntax",
                {"%s %n %1", "0", "45", "0"},
                "'%s %n %1' ist kein gültiger Gleitkommawert",
                0,
                "",
                Input::Distance},
    FailureCase{"HugeExponent",
                {"1e5000", "0", "45", "0"},
                "'1e5000' ist kein gültiger Gleitkommawert",
                0,
                "",
                Input::Distance},
    FailureCase{"DistanceBeyondDouble", {"1e400", "0", "45", "0"}, kOverflow, 0, ""},
    FailureCase{"SecondsBeyondDouble", {"10", "0", "0", "1e400"}, kOverflow, 0, ""},
    FailureCase{"TimeBeyondDouble", {"10", "1e305", "0", "0"}, kOverflow, 0, ""},
    FailureCase{"TinyDistance", {"1e-300", "0", "45", "0"}, kOverflow, 0, ""},
    FailureCase{"SubnormalDistance", {"4e-309", "0", "0", "0"}, kOverflow, 0, ""},
    FailureCase{"NegativeDistance", {"-10", "0", "45", "0"}, kInvalid, 0, ""},
    FailureCase{"NegativeDistanceZeroTime", {"-10", "0", "0", "0"}, kInvalid, 0, ""},
    FailureCase{"MarathonBeyondDouble", {"21,0975", "0", "0", "1e308"}, kOverflow, 5, "Überlauf"},
};

}  // namespace kadenzor::testing
