/*
 * Converts between UTF-8 and UTF-16 with the Win32 code-page calls. Each call runs twice: first to
 * learn the output length, then to fill a string of exactly that size. The length is passed
 * explicitly, so no terminator is counted or written.
 */
#include "win/text.h"

#include <limits>
#include <new>
#include <windows.h>

namespace kadenzor::win {
namespace {

// The Win32 conversions count in int; a longer text cannot be a field's.
int Length(std::size_t size) {
    // Sizes beyond int's range are refused as an allocation failure before any conversion is
    // attempted.
    if (size > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        throw std::bad_alloc();
    }
    return static_cast<int>(size);
}

}  // namespace

std::wstring Utf16(std::string_view utf8) {
    // A length of zero makes the Win32 calls fail, so empty input returns empty directly.
    if (utf8.empty()) {
        return {};
    }
    const int length = Length(utf8.size());
    const int units = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, nullptr, 0);
    std::wstring text(static_cast<std::size_t>(units), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, text.data(), units);
    return text;
}

std::string Utf8(std::wstring_view utf16) {
    if (utf16.empty()) {
        return {};
    }
    const int length = Length(utf16.size());
    // With flags 0, a lone surrogate comes out as U+FFFD, as the rules test expects.
    const int bytes =
        WideCharToMultiByte(CP_UTF8, 0, utf16.data(), length, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, utf16.data(), length, text.data(), bytes, nullptr, nullptr);
    return text;
}

}  // namespace kadenzor::win
