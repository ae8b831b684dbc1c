/*
 * Parses the form's four inputs with the given separator, turns the three time fields into one
 * duration, and writes each target's predicted time as formatted text through RunPrediction's
 * callback.
 */
#include "command/calculate_command.h"

#include "core/number_text.h"
#include "core/prediction.h"
#include "core/time_text.h"

namespace kadenzor {

void Calculate(FormView& view, std::string_view decimalSeparator) {
    const auto read = [&](Input input) {
        try {
            return ReadNumber(view.InputText(input), decimalSeparator);
        } catch (const EConvertError& failure) {
            // Rethrown as InputNotANumber, which keeps the failure's text and message and adds
            // which field failed.
            throw InputNotANumber(failure, input);
        }
    };
    const double distance = read(Input::Distance);
    if (distance == 0) {
        view.SetInputText(Input::Distance, "Falsche Eingabe");
        return;
    }
    const double hours = read(Input::Hours);
    const double minutes = read(Input::Minutes);
    const double seconds = read(Input::Seconds);
    const double duration = Duration(hours, minutes, seconds);
    const int position = view.EndurancePosition();

    RunPrediction(distance, duration, position, [&](Target target, double time) {
        view.SetPredictionText(target, FormatTime(time));
    });
}

}  // namespace kadenzor
