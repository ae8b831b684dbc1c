/*
 * Turns the user's locale decimal setting into the separator numbers are read with, and recognises
 * the setting-change notice that calls for reading it again.
 */
#include "win/decimal_separator.h"

#include <windows.h>

#include "win/text.h"

namespace kadenzor::win {

std::string SeparatorOf(std::wstring_view setting) {
    // One character is either a lone unit that is no surrogate or a high surrogate followed by a
    // low one; anything else, empty included, falls back to ".".
    const bool pair =
        setting.size() == 2 && IS_HIGH_SURROGATE(setting[0]) && IS_LOW_SURROGATE(setting[1]);
    const bool single =
        setting.size() == 1 && !IS_HIGH_SURROGATE(setting[0]) && !IS_LOW_SURROGATE(setting[0]);
    return single || pair ? Utf8(setting) : std::string(".");
}

std::string DecimalSeparator() {
    // LOCALE_SDECIMAL holds at most three characters and the terminator.
    wchar_t setting[8] = {};
    const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, setting,
                                       static_cast<int>(std::size(setting)));
    // The returned length counts the terminator; 0 means failure and gives ".".
    return SeparatorOf(length > 0 ? std::wstring_view(setting, static_cast<std::size_t>(length - 1))
                                  : std::wstring_view());
}

bool AnnouncesRegionalSettings(const wchar_t* area) {
    return area != nullptr && std::wstring_view(area) == L"intl";
}

}  // namespace kadenzor::win
