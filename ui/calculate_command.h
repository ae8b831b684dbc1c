#pragma once

#include "ui/form_view.h"

// The calculate command, run by the button "berechnen": reads the distance,
// the time run (hours, minutes, seconds) and the endurance position,
// predicts, and writes each race's time text as soon as it is known. A
// distance of 0 is answered with "Falsche Eingabe" in the distance field. All
// inputs are read before anything is written; failures leave as
// EConvertError, EInvalidOp or EOverflow, and outputs written before a
// failure keep their new texts.
namespace kadenzor {

void berechnenClick(FormView& view, char32_t decimalSeparator);

}  // namespace kadenzor
