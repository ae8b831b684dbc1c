#pragma once

#include <exception>
#include <string>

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

// A text that is not a number.
class EConvertError : public Exception {
public:
    using Exception::Exception;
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
