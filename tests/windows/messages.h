#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <windows.h>

// Messages to the window of another process, each with a deadline: a window
// that does not answer in time is a fault of the window, reported as
// std::runtime_error naming the message.
namespace kadenzor::windows {

inline constexpr std::chrono::milliseconds kAnswerTime{10000};

LRESULT Send(HWND window, UINT message, WPARAM wparam = 0, LPARAM lparam = 0,
             std::chrono::milliseconds patience = kAnswerTime);
// Whether the window's thread answers a message within patience.
bool Answers(HWND window, std::chrono::milliseconds patience);

// Returns once the window's thread has handled what was posted to it
// before: a posted change of an edit control's left margin, awaited and
// undone, marks the place in its queue.
void AwaitPosted(HWND edit);

std::wstring TextOf(HWND window);
void SetText(HWND window, std::wstring_view text);

}  // namespace kadenzor::windows
