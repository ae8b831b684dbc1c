/*
 * Reads an output field's text back into total seconds, a sign or the overflow word, rejecting
 * anything else. The fuzz targets use it to check what the formatter wrote.
 */
#include "fuzz/time_text_form.h"

namespace kadenzor::fuzz {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Two digits 00–59.
std::optional<long> Sexagesimal(std::string_view text) {
    // A first digit of 0 to 5 keeps the value at or below 59.
    if (text.size() < 2 || text[0] < '0' || text[0] > '5' || !IsDigit(text[1])) {
        return std::nullopt;
    }
    return (text[0] - '0') * 10 + (text[1] - '0');
}

}  // namespace

std::optional<TimeText> ReadTimeText(std::string_view text) {
    TimeText time;
    if (text == "Überlauf") {
        time.overflow = true;
        return time;
    }
    if (text.starts_with('-')) {
        // The sign is taken before the length check, so "-0:00:00" is accepted, with negative set
        // and zero seconds.
        time.negative = true;
        text.remove_prefix(1);
    }
    // One hour digit, or two without a leading zero.
    const std::size_t hourDigits = text.size() == 8 ? 2 : 1;
    if (text.size() != hourDigits + 6 || !IsDigit(text[0]) ||
        (hourDigits == 2 && (text[0] == '0' || !IsDigit(text[1]))) || text[hourDigits] != ':' ||
        text[hourDigits + 3] != ':') {
        return std::nullopt;
    }
    const long hours = hourDigits == 1 ? text[0] - '0' : (text[0] - '0') * 10 + (text[1] - '0');
    const std::optional<long> minutes = Sexagesimal(text.substr(hourDigits + 1, 2));
    const std::optional<long> seconds = Sexagesimal(text.substr(hourDigits + 4, 2));
    if (!minutes || !seconds) {
        return std::nullopt;
    }
    // "1:02:03" gives 3600 + 120 + 3 = 3723.
    time.seconds = hours * 3600 + *minutes * 60 + *seconds;
    return time;
}

}  // namespace kadenzor::fuzz
