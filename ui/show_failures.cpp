/*
 * Runs actions so that any std::exception ends in the error box, and builds that box's German
 * message.
 */
#include "ui/show_failures.h"

#include <new>

#include "core/exceptions.h"
#include "ui/error_box.h"

namespace kadenzor {

void ShowFailures(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& failure) {
        ShowErrorBox(FailureMessage(failure));
    }
}

QString FailureMessage(const std::exception& failure) {
    // Checked first so the program's own messages pass unchanged; any other exception is wrapped,
    // for example a what() of "vector" shows as "Unerwarteter Fehler (vector)".
    if (const auto* own = dynamic_cast<const Exception*>(&failure)) {
        return QString::fromStdString(own->Message());
    }
    if (dynamic_cast<const std::bad_alloc*>(&failure) != nullptr) {
        return QStringLiteral("Nicht genügend Arbeitsspeicher");
    }
    return QStringLiteral("Unerwarteter Fehler (%1)").arg(QString::fromUtf8(failure.what()));
}

}  // namespace kadenzor
