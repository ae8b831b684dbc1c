#pragma once

#include <windows.h>

// The window's keys, taken from the message loop before the controls see
// them: Tab and Shift+Tab move through the tab order; on the button, which
// has no use for the arrow keys, Right and Down move to the next control and
// Left and Up to the one before; Enter runs the command only on the button
// and with no Shift, Ctrl or Alt held; Escape and Enter elsewhere do nothing
// (there is no default button). Moving into a field with the keyboard
// selects its text.
namespace kadenzor::win {

// Sent to the window when a key moved the focus to the control in lParam.
inline constexpr UINT kFocusMoved = WM_APP + 2;

// Whether msg was one of those keys for a control of window, now handled.
bool HandleKey(HWND window, const MSG& msg);

// Moves the focus to the control step places on in tab order from the one
// that has it (to the first if none has it).
void MoveFocus(HWND window, int step);

// Makes edit select its whole text when it gets the focus other than by a
// press of the left mouse button.
void InstallAutoSelect(HWND edit);

}  // namespace kadenzor::win
