#pragma once

#include <windows.h>

// The main window, class "TForm1": its 28 controls from the layout, the
// calculate command behind "berechnen" and the error box for its failures.
// Its state lives in an instance attached to the window and ends with it.
namespace kadenzor::win {

inline constexpr wchar_t kWindowClass[] = L"TForm1";

void RegisterForm1Class(HINSTANCE instance);
// Creates the window hidden at its stored place and outer size.
HWND CreateForm1(HINSTANCE instance);

}  // namespace kadenzor::win
