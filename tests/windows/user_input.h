#pragma once

#include <windows.h>

// Input as the user gives it, through the system's input queue
// (SendInput), so that the window sees the keys' and buttons' state as it
// does for a real keyboard and mouse; it goes to the foreground window.
namespace kadenzor::windows {

enum Modifier : unsigned { kNone = 0, kShift = 1, kCtrl = 2, kAlt = 4 };

void PressKey(WORD key, unsigned modifiers = kNone);
// A left click in the middle of window.
void ClickInto(HWND window);

}  // namespace kadenzor::windows
