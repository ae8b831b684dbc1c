#pragma once

#include <string>

// Turns a duration in seconds into the text an output field shows:
// "H:MM:SS" below 10 hours, "HH:MM:SS" below 100 hours, "Überlauf" from
// 100 hours on. Seconds are rounded half up, hours and minutes truncated, with
// carries (3599.5 s is "1:00:00"). A negative duration is "-" and the text of
// its magnitude, "0:00:00" when that rounds to 0 s, "Überlauf" from 100 hours.
// A duration that is not finite throws EInvalidOp.
namespace kadenzor {

std::string FormatTime(double seconds);

}  // namespace kadenzor
