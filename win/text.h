#pragma once

#include <string>
#include <string_view>

// The window's texts are UTF-16, as the W API holds them; form/ and the
// command speak UTF-8. These convert at that edge and nowhere else.
namespace kadenzor::win {

std::wstring Utf16(std::string_view utf8);
// A lone surrogate, which a field can hold, has no UTF-8 form: it is read as
// U+FFFD. Such a text is never a number, so the command answers it as any
// other text that is none; the box shows U+FFFD in its place.
std::string Utf8(std::wstring_view utf16);

}  // namespace kadenzor::win
