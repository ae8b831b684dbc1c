#pragma once

#include <QString>

#include <exception>
#include <functional>

namespace kadenzor {

// Runs action and shows whatever exception it ends in in the error box, so
// that none unwinds through Qt's event loop, which does not support that.
void ShowFailures(const std::function<void()>& action);

// The error box's message for a failure: the program's own message, or a
// German one for an exception from elsewhere (the C++ library's descriptions
// are English and name its internals).
QString FailureMessage(const std::exception& failure);

}  // namespace kadenzor
