#pragma once

#include <string_view>

// Reads a field text as a number. The accepted form, and nothing else:
//   blanks (spaces only), at most one sign "+" or "-",
//   digits with an optional decimal separator and more digits (at least one
//   digit or the separator; a lone separator is 0),
//   optionally "E" or "e", an optional sign and digits (none means 0; digits
//   are taken only while the exponent so far is below 500),
//   blanks, the end.
// The exact value is rounded to extended precision and then to a double.
// Throws EConvertError ("'<text>' ist kein gültiger Gleitkommawert", the text
// unchanged) for any other text or a value beyond the extended range, and
// EOverflow for a value beyond the double range; a value too small for a
// double is 0. The decimal separator is the locale's, as UTF-8 text (",").
namespace kadenzor {

double ReadNumber(std::string_view text, std::string_view decimalSeparator);

}  // namespace kadenzor
