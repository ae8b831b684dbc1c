/*
 * Reads distance, time and endurance position from the view, turns the time into seconds and runs
 * the prediction, whose callback writes each target's formatted time back into the view.
 */
#include "ui/calculate_command.h"

#include "core/extended/extended.h"
#include "core/number_text.h"
#include "core/prediction.h"
#include "core/time_text.h"

namespace kadenzor {

void berechnenClick(FormView& view, char32_t decimalSeparator) {
    const auto read = [&](Input input) {
        return ReadNumber(view.InputText(input), decimalSeparator);
    };
    const double distance = read(Input::Distance);
    // A zero distance stops here, before the other fields are read.
    if (distance == 0) {
        view.SetInputText(Input::Distance, "Falsche Eingabe");
        return;
    }
    const double hours = read(Input::Hours);
    const double minutes = read(Input::Minutes);
    const double seconds = read(Input::Seconds);
    // For example, 1 h 2 min 3 s gives 3600 + 120 + 3 = 3723 s.
    const double duration =
        fp::ToDouble(fp::Add(fp::Add(fp::Mul(3600, hours), fp::Mul(60, minutes)), seconds));
    const int position = view.EndurancePosition();

    RunPrediction(distance, duration, position, [&](Target target, double time) {
        view.SetPredictionText(target, FormatTime(time));
    });
}

}  // namespace kadenzor
