#pragma once

#include <string_view>

#include "command/form_view.h"
#include "core/exceptions.h"

// The calculate command, run by the button "berechnen": reads the distance,
// the time run (hours, minutes, seconds) and the endurance position,
// predicts, and writes each race's time text as soon as it is known. The
// distance is read first: a distance of 0 is answered at once with "Falsche
// Eingabe" in the distance field, and nothing else is read. Otherwise all
// inputs are read before anything is written. Failures leave as
// EConvertError, EInvalidOp or EOverflow, and outputs written before a
// failure keep their new texts. Numbers are read with decimalSeparator, the
// locale's, as UTF-8 text. A text that is no number leaves as
// InputNotANumber, which names its field.
namespace kadenzor {

class InputNotANumber : public EConvertError {
public:
    InputNotANumber(const EConvertError& failure, Input input)
        : EConvertError(failure), input_(input) {}
    [[nodiscard]] Input Field() const noexcept { return input_; }

private:
    Input input_;
};

void Calculate(FormView& view, std::string_view decimalSeparator);

}  // namespace kadenzor
