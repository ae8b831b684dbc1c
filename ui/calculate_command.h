#pragma once

#include "ui/form_view.h"

// The calculate command, run by the button "berechnen": reads the distance
// (Edit1), the time run (Edit2 h, Edit3 min, Edit4 s) and the endurance
// position, predicts, and writes each time text into its field (Edit5 3000 m …
// Edit10 marathon) as soon as it is known. A distance of 0 is answered with
// "Falsche Eingabe" in Edit1. All fields are read before any is written;
// failures leave as EConvertError, EInvalidOp or EOverflow, and fields written
// before a failure keep their new texts.
namespace kadenzor {

void berechnenClick(FormView& view, char32_t decimalSeparator);

}  // namespace kadenzor
