/*
 * Wraps SendMessageTimeoutW so every message to the window has a deadline; a failure throws
 * runtime_error naming the message number in hex. The marker, text and margin helpers are all
 * built on Send.
 */
#include "tests/windows/messages.h"

#include <array>
#include <charconv>
#include <stdexcept>

#include "tests/windows/deadline.h"

namespace kadenzor::windows {

LRESULT Send(HWND window, UINT message, WPARAM wparam, LPARAM lparam,
             std::chrono::milliseconds patience) {
    DWORD_PTR result = 0;
    if (SendMessageTimeoutW(window, message, wparam, lparam, SMTO_NORMAL,
                            static_cast<UINT>(patience.count()), &result) == 0) {
        // Eight characters hold any UINT in hex.
        std::array<char, 8> hex{};
        const auto end = std::to_chars(hex.begin(), hex.end(), message, 16).ptr;
        // GetLastError tells a timeout apart from any other failure of the send.
        const DWORD error = GetLastError();
        throw std::runtime_error(
            (error == ERROR_TIMEOUT ? "no answer within " + std::to_string(patience.count()) + " ms"
                                    : "error " + std::to_string(error)) +
            " on message 0x" + std::string(hex.begin(), end));
    }
    return static_cast<LRESULT>(result);
}

bool Answers(HWND window, std::chrono::milliseconds patience) {
    DWORD_PTR result = 0;
    return SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL,
                               static_cast<UINT>(patience.count()), &result) != 0;
}

void AwaitPosted(HWND edit) {
    // The left margin is the marker: left+1 posted joins the queue behind everything posted
    // earlier, so once Send reads it back that part of the queue is handled. A margin of 2 is
    // posted as 3, awaited, then set back to 2.
    const auto margins = static_cast<DWORD>(Send(edit, EM_GETMARGINS));
    const WORD left = LOWORD(margins);
    const auto marked = static_cast<WORD>(left + 1);
    PostMessageW(edit, EM_SETMARGINS, EC_LEFTMARGIN, MAKELPARAM(marked, 0));
    const bool handled =
        Await([&] { return LOWORD(static_cast<DWORD>(Send(edit, EM_GETMARGINS))) == marked; });
    // Restored whether or not the mark arrived, before any throw.
    Send(edit, EM_SETMARGINS, EC_LEFTMARGIN, MAKELPARAM(left, 0));
    if (!handled) {
        throw std::runtime_error("posted messages not handled within the patience");
    }
}

std::wstring TextOf(HWND window) {
    const auto length = static_cast<std::size_t>(Send(window, WM_GETTEXTLENGTH));
    // One extra character for the terminating null WM_GETTEXT writes; the string is then cut to
    // the count it copied.
    std::wstring text(length + 1, L'\0');
    const auto got = static_cast<std::size_t>(
        Send(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data())));
    text.resize(got);
    return text;
}

void SetText(HWND window, std::wstring_view text) {
    // Copied so the text passed has a terminating null, which a string_view need not have.
    const std::wstring terminated(text);
    Send(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(terminated.c_str()));
}

}  // namespace kadenzor::windows
