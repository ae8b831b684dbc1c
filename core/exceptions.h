#pragma once

#include <cstddef>
#include <exception>
#include <string>
#include <string_view>

namespace kadenzor {

// The failures a command can end in. Each carries its message as UTF-8 text;
// the application shows it in the error box.
class Exception : public std::exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}
    [[nodiscard]] const std::string& Message() const noexcept { return message_; }
    [[nodiscard]] const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

// The message for a text that is not a number: the text unchanged, in quotes,
// at kNotANumberTextAt bytes. Concatenated, never formatted: the text may hold
// format syntax.
inline constexpr std::size_t kNotANumberTextAt = 1;
inline std::string NotANumberMessage(std::string_view text) {
    std::string message = "'";
    message += text;
    message += "' ist kein gültiger Gleitkommawert";
    return message;
}

// A field text that is not a number. It carries the text, so that the error
// box can set it apart in the message without looking for it there.
class EConvertError : public Exception {
public:
    explicit EConvertError(std::string fieldText)
        : Exception(NotANumberMessage(fieldText)), fieldText_(std::move(fieldText)) {}
    [[nodiscard]] const std::string& FieldText() const noexcept { return fieldText_; }

private:
    std::string fieldText_;
};

// Faults reported by the processor rather than by our own checks.
class EExternal : public Exception {
public:
    using Exception::Exception;
};

class EMathError : public EExternal {
public:
    using EExternal::EExternal;
};

class EInvalidOp : public EMathError {
public:
    EInvalidOp() : EMathError("Ungültige Gleitkommaoperation") {}
};

class EOverflow : public EMathError {
public:
    EOverflow() : EMathError("Gleitkommaüberlauf") {}
};

}  // namespace kadenzor
