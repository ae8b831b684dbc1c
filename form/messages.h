#pragma once

#include <exception>
#include <string>
#include <string_view>

// The texts both windows show in the error box, UTF-8. The command's own
// messages are its exceptions' (core/exceptions.h); these are the box's rule
// and the windows' own refusals.
namespace kadenzor::form {

// The box's text: the message with "." appended if its last character comes
// after "." in Unicode (a letter, a digit, an umlaut, but also "?" or ":").
std::string WithFullStop(std::string message);

// The message for a failure: the program's own, or a German one for an
// exception from elsewhere (the C++ library's descriptions are English).
std::string FailureText(const std::exception& failure);

inline constexpr std::string_view kNoMemory = "Nicht genügend Arbeitsspeicher";
// A field refused an edit, for reason (TooLong() or kNoMemory).
std::string NotTaken(std::string_view reason);
// An edit would make a field longer than kFieldLengthLimit.
std::string TooLong();
// How a screen reader hears which field a failure came from: "Feld Stunden",
// from the field's accessible description.
std::string FieldName(std::string_view description);

}  // namespace kadenzor::form
