/*
 * Maps the form's meanings onto its controls: inputs and outputs go by index through form::FieldOf
 * to named controls of a RunningWindow and are read and written as UTF-8 through TextOf and
 * SetText. The slider is driven by WM_HSCROLL sent to the scroll bar's parent. Calculate clicks
 * the button on a Click thread while this thread watches for a box and answers it.
 */
#include "tests/windows/driven_form.h"

#include <algorithm>
#include <stdexcept>

#include "tests/windows/click.h"
#include "tests/windows/deadline.h"
#include "tests/windows/messages.h"
#include "tests/windows/wide.h"

namespace kadenzor::windows {
namespace {

HWND Field(const RunningWindow& window, Input input) {
    return window.Control(form::FieldOf(input).name);
}

HWND Field(const RunningWindow& window, Target target) {
    return window.Control(form::FieldOf(target).name);
}

}  // namespace

// Only inputs[0], the distance text, is matched, and find_if yields the first such row; a distance
// with no row throws logic_error.
const testing::PredictionCase& PredictionFor(std::string_view distance) {
    const auto* row = std::ranges::find_if(testing::kPredictionCases, [&](const auto& candidate) {
        return candidate.inputs[0] == distance;
    });
    if (row == testing::kPredictionCases.end()) {
        throw std::logic_error("no prediction row for " + std::string(distance));
    }
    return *row;
}

Inputs InputsOf(const testing::PredictionCase& row) {
    return {row.inputs[0], row.inputs[1], row.inputs[2], row.inputs[3]};
}

void Fill(const RunningWindow& window, const Inputs& inputs) {
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        SetText(Field(window, Input(i)), Wide(inputs.at(i)));
    }
}

Inputs InputsOf(const RunningWindow& window) {
    Inputs inputs;
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        inputs.at(i) = Utf8(TextOf(Field(window, Input(i))));
    }
    return inputs;
}

void SetOutputs(const RunningWindow& window, const Outputs& outputs) {
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        SetText(Field(window, Target(i)), Wide(outputs.at(i)));
    }
}

Outputs OutputsOf(const RunningWindow& window) {
    Outputs outputs;
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        outputs.at(i) = Utf8(TextOf(Field(window, Target(i))));
    }
    return outputs;
}

void Scroll(const RunningWindow& window, WORD request, WORD position) {
    const HWND bar = window.Control("ScrollBar1");
    // lParam carries the bar's handle so the parent knows which scroll bar asks; the position
    // rides in the high word of wParam.
    Send(GetParent(bar), WM_HSCROLL, MAKEWPARAM(request, position), reinterpret_cast<LPARAM>(bar));
}

int SliderPosition(const RunningWindow& window) {
    return static_cast<int>(Send(window.Control("ScrollBar1"), SBM_GETPOS));
}

// Position is cut to a WORD, so it must lie in 0..65535; thumb-track, thumb-position at the same
// place, then end-scroll is the sequence a drag produces.
void DragSliderTo(const RunningWindow& window, int position) {
    const auto at = static_cast<WORD>(position);
    Scroll(window, SB_THUMBTRACK, at);
    Scroll(window, SB_THUMBPOSITION, at);
    Scroll(window, SB_ENDSCROLL);
}

Outcome Calculate(const RunningWindow& window) {
    window.Activate();
    const Click click(window.Control("berechnen"));
    // The box wait stops once a box opens or the click has ended with none; ended starts false and
    // is set only below.
    Outcome outcome{AwaitBox(window.Main(), [&click] { return click.Ended(); }), false};
    if (outcome.box) {
        PressOk(*outcome.box);
    }
    // Waited after OK because the click's send returns only once the command, and its box, are
    // done.
    outcome.ended = click.AwaitEnd(kPatience);
    return outcome;
}

}  // namespace kadenzor::windows
