/*
 * Builds the German UTF-8 texts of the error box. FailureText turns any exception into a message,
 * and NotTaken wraps TooLong or kNoMemory when a field refuses an edit.
 */
#include "form/messages.h"

#include <new>

#include "core/exceptions.h"
#include "form/layout.h"

namespace kadenzor::form {

std::string WithFullStop(std::string message) {
    // In UTF-8 every byte of a character beyond ASCII is above "." too.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') {
        message += '.';
    }
    return message;
}

std::string FailureText(const std::exception& failure) {
    // The program's own exceptions already carry their German text, so it is returned unchanged.
    if (const auto* own = dynamic_cast<const Exception*>(&failure)) {
        return own->Message();
    }
    if (dynamic_cast<const std::bad_alloc*>(&failure) != nullptr) {
        return std::string(kNoMemory);
    }
    // For any other exception, the library's own description stays visible inside the parentheses.
    return "Unerwarteter Fehler (" + std::string(failure.what()) + ")";
}

std::string NotTaken(std::string_view reason) {
    return "Die Eingabe wurde nicht übernommen: " + std::string(reason);
}

std::string TooLong() {
    // Grouped as German writes thousands: 1.000.000.
    std::string digits = std::to_string(kFieldLengthLimit);
    // Inserting from the right keeps each earlier position valid. For "1000000", a dot goes in at
    // 4 ("1000.000"), then at 1 ("1.000.000"), and -2 stops the loop. Three or fewer digits get no
    // dot.
    for (auto at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > 0; at -= 3) {
        digits.insert(static_cast<std::size_t>(at), 1, '.');
    }
    return "Ein Feld fasst höchstens " + digits + " Zeichen";
}

std::string FieldName(std::string_view description) { return "Feld " + std::string(description); }

}  // namespace kadenzor::form
