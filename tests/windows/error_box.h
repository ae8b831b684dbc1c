#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>
#include <windows.h>

// The error box as another program finds it: a dialog ("#32770") owned by the
// main window, its text in the static control 0xFFFF.
namespace kadenzor::windows {

struct ErrorBox {
    HWND handle;
    std::string text;  // UTF-8
    std::string caption;
    int buttons;    // push buttons in the box
    bool okButton;  // one of them is IDOK
    bool icon;      // a static control shows an icon
};

// The boxes open now over owner.
std::vector<HWND> OpenBoxes(HWND owner);
ErrorBox Read(HWND box);
// The box over owner, once one is open; none once over() holds with no box
// open, or when none opens within the patience.
std::optional<ErrorBox> AwaitBox(HWND owner, const std::function<bool()>& over);
// Presses OK and waits until the box has gone: false if it stays.
bool PressOk(const ErrorBox& box);

}  // namespace kadenzor::windows
