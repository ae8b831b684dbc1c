/*
 * Turns the thread's last Win32 error into a thrown Exception that names the failed call, with the
 * system's text for the code, or "Fehler" and the number when there is none.
 */
#include "win/system_error.h"

#include <string>
#include <windows.h>

#include "core/exceptions.h"
#include "win/text.h"

namespace kadenzor::win {

void ThrowLastError(const char* call) {
    // Read first, before any other call can change it.
    const DWORD code = GetLastError();
    wchar_t* described = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&described), 0, nullptr);
    std::wstring text = length > 0 ? std::wstring(described, length) : std::wstring();
    LocalFree(described);
    // Trailing line breaks and spaces are trimmed so the call name follows the last word.
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ')) {
        text.pop_back();
    }
    std::string message = text.empty() ? "Fehler " + std::to_string(code) : Utf8(text);
    throw Exception(message + " (" + call + ")");
}

}  // namespace kadenzor::win
