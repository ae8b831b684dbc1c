#pragma once

#include <string_view>

// What a field text should read as, worked out apart from the number reader:
// the fuzz targets compare the two.
namespace kadenzor::fuzz {

struct ModelNumber {
    enum class Kind { NoNumber, Overflow, Value };
    Kind kind = Kind::NoNumber;
    double value = 0;
};

ModelNumber ModelRead(std::string_view text, std::string_view separator);

}  // namespace kadenzor::fuzz
