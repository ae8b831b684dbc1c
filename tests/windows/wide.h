#pragma once

#include <string>
#include <string_view>

// The tables' texts are UTF-8; the window speaks UTF-16.
namespace kadenzor::windows {

std::wstring Wide(std::string_view utf8);
std::string Utf8(std::wstring_view utf16);

}  // namespace kadenzor::windows
