#pragma once

#include <array>
#include <cstddef>
#include <optional>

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
inline constexpr std::array kLongOrder = {Target::Marathon,      Target::HalfMarathon,
                                          Target::Metres3000,    Target::Metres5000,
                                          Target::Kilometres7_5, Target::Kilometres10};

// Inputs that end the calculate command in a failure, with its message, how
// many outputs it wrote first and what it wrote there; under a German locale
// (decimal comma).
struct FailureCase {
    const char* name;
    std::array<const char*, 4> inputs;  // distance, hours, minutes, seconds
    const char* message;
    std::size_t writesBefore;
    const char* written;           // the text of each output written before the failure
    std::optional<Input> field{};  // the input whose text is no number, if one is
};

inline constexpr const char* kInvalid = "Ungültige Gleitkommaoperation";
inline constexpr const char* kOverflow = "Gleitkommaüberlauf";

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
