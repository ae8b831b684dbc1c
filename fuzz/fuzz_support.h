#pragma once

#include <array>
#include <string>
#include <string_view>

// Helpers shared by the fuzz targets.
namespace kadenzor::fuzz {

// Reports a broken property with the input that broke it and aborts, which
// libFuzzer records as a crash and saves the input.
[[noreturn]] void Fail(std::string_view what, std::string_view detail);

// A double with all its digits and its bits, for a failure report.
std::string Describe(double value);

// The decimal separators the targets try, as UTF-8 text: a comma, a point and
// U+066B ARABIC DECIMAL SEPARATOR, which takes two bytes.
inline constexpr std::array<std::string_view, 3> kSeparators = {",", ".", "\xD9\xAB"};

}  // namespace kadenzor::fuzz
