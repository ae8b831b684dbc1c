#pragma once

#include <string>
#include <string_view>

// The decimal separator numbers are read with: the user's regional
// setting, if it is one character, else ".". The window reads it at start
// and again when Windows announces a change of the regional settings.
namespace kadenzor::win {

std::string DecimalSeparator();

// The separator for the locale's setting (UTF-16, as Windows gives it).
std::string SeparatorOf(std::wstring_view setting);

// Whether WM_SETTINGCHANGE's lParam announces the regional settings.
bool AnnouncesRegionalSettings(const wchar_t* area);

}  // namespace kadenzor::win
