#include "fuzz/number_model.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include "fuzz/fuzz_support.h"

namespace kadenzor::fuzz {
namespace {

struct Parts {
    bool negative = false;
    std::string_view integer;
    std::string_view fraction;
    bool exponentNegative = false;
    std::string_view exponent;  // without leading zeros
};

std::string_view TakeDigits(std::string_view& rest) {
    std::size_t n = 0;
    while (n < rest.size() && rest[n] >= '0' && rest[n] <= '9') {
        ++n;
    }
    const std::string_view digits = rest.substr(0, n);
    rest.remove_prefix(n);
    return digits;
}

bool TakeSign(std::string_view& rest) {
    if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
        const bool negative = rest.front() == '-';
        rest.remove_prefix(1);
        return negative;
    }
    return false;
}

// The accepted form as a grammar over the text with its blanks cut off, since
// blanks may stand only at either end.
std::optional<Parts> Parse(std::string_view text, std::string_view separator) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return std::nullopt;
    }
    std::string_view rest = text.substr(first, text.find_last_not_of(' ') + 1 - first);
    Parts parts;
    parts.negative = TakeSign(rest);
    parts.integer = TakeDigits(rest);
    const bool point = rest.starts_with(separator);
    if (point) {
        rest.remove_prefix(separator.size());
        parts.fraction = TakeDigits(rest);
    }
    if (parts.integer.empty() && !point) {
        return std::nullopt;
    }
    if (!rest.empty() && (rest.front() == 'e' || rest.front() == 'E')) {
        rest.remove_prefix(1);
        parts.exponentNegative = TakeSign(rest);
        std::string_view digits = TakeDigits(rest);
        digits.remove_prefix(std::min(digits.find_first_not_of('0'), digits.size()));
        // Digits are taken while the exponent so far is below 500: all of them
        // only up to three significant digits, or four below "500" at the
        // front. Any digit left over ends the number where it cannot end.
        if (digits.size() > 4 || (digits.size() == 4 && digits.substr(0, 3) >= "500")) {
            return std::nullopt;
        }
        parts.exponent = digits;
    }
    if (!rest.empty()) {
        return std::nullopt;
    }
    return parts;
}

}  // namespace

ModelNumber ModelRead(std::string_view text, std::string_view separator) {
    const std::optional<Parts> parts = Parse(text, separator);
    if (!parts) {
        return {};
    }
    // The C library rounds a plain decimal text correctly to extended precision.
    std::string plain = parts->negative ? "-" : "+";
    plain += parts->integer.empty() ? "0" : parts->integer;
    plain += '.';
    plain += parts->fraction.empty() ? "0" : parts->fraction;
    plain += parts->exponentNegative ? "e-" : "e+";
    plain += parts->exponent.empty() ? "0" : parts->exponent;
    char* end = nullptr;
    const long double extended = std::strtold(plain.c_str(), &end);
    if (end != plain.c_str() + plain.size()) {
        Fail("the model built a text the C library does not read", plain);
    }
    if (std::isinf(extended)) {
        return {};
    }
    const auto value = static_cast<double>(extended);
    if (std::isinf(value)) {
        return {ModelNumber::Kind::Overflow, 0};
    }
    return {ModelNumber::Kind::Value, value};
}

}  // namespace kadenzor::fuzz
