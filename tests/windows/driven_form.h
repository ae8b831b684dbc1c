#pragma once

#include <array>
#include <optional>
#include <string>

#include "tests/shared_cases.h"
#include "tests/windows/error_box.h"
#include "tests/windows/running_window.h"

// The window's fields by what they mean to the calculate command, and a
// click of "berechnen" as a user makes it.
namespace kadenzor::windows {

using Inputs = std::array<std::string, 4>;   // distance, hours, minutes, seconds
using Outputs = std::array<std::string, 6>;  // by race, 3000 m first

// The first row of testing::kPredictionCases for that distance text.
const testing::PredictionCase& PredictionFor(std::string_view distance);
Inputs InputsOf(const testing::PredictionCase& row);

void Fill(const RunningWindow& window, const Inputs& inputs);
Inputs InputsOf(const RunningWindow& window);
void SetOutputs(const RunningWindow& window, const Outputs& outputs);
Outputs OutputsOf(const RunningWindow& window);

// A request of the slider as the scroll bar itself tells its parent.
void Scroll(const RunningWindow& window, WORD request, WORD position = 0);
int SliderPosition(const RunningWindow& window);
// Moves the slider by the thumb, as a user drags it.
void DragSliderTo(const RunningWindow& window, int position);

struct Outcome {
    std::optional<ErrorBox> box;  // as it showed, before OK closed it
    bool ended;                   // the click returned, after OK if a box showed
};

// Activates the window, clicks "berechnen" and answers any box with OK.
Outcome Calculate(const RunningWindow& window);

}  // namespace kadenzor::windows
