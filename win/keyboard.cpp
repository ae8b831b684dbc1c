/*
 * Takes the window's navigation keys in the message loop before dispatch and moves the focus
 * through the layout's tab order. MoveFocus finds the focused control in form::TabOrder, steps
 * from it with wrap-around and sends kFocusMoved so the window can scroll the control into view;
 * HandleKey maps Tab, arrows on the button, Enter and Escape onto that. A subclass selects an
 * edit's whole text when it gains the focus without the left button held.
 */
#include "win/keyboard.h"

#include <algorithm>
#include <commctrl.h>

#include "form/layout.h"
#include "win/controls.h"

namespace kadenzor::win {
namespace {

bool Held(int key) { return GetKeyState(key) < 0; }

constexpr UINT_PTR kAutoSelectId = 2;

LRESULT CALLBACK AutoSelect(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                            DWORD_PTR) {
    // Selecting after the default handling leaves the whole text selected; with the left button
    // held the click places the caret instead.
    if (message == WM_SETFOCUS && !Held(VK_LBUTTON)) {
        const LRESULT result = DefSubclassProc(edit, message, wParam, lParam);
        SendMessageW(edit, EM_SETSEL, 0, -1);
        return result;
    }
    if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(edit, AutoSelect, kAutoSelectId);
    }
    return DefSubclassProc(edit, message, wParam, lParam);
}

bool IsButton(HWND window, HWND control) {
    return control == ControlOf(window, *form::Find("berechnen"));
}

}  // namespace

void MoveFocus(HWND window, int step) {
    const auto order = form::TabOrder();
    const auto count = static_cast<int>(order.size());
    HWND focus = GetFocus();
    const auto at = std::find_if(order.begin(), order.end(), [&](const form::Component* c) {
        return ControlOf(window, *c) == focus;
    });
    // With no focused control in the order, from is -step, so the step lands on index 0 in either
    // direction.
    const int from = at == order.end() ? -step : static_cast<int>(at - order.begin());
    // Adding count before the second modulo wraps negatives: with 5 controls, step -1 from 0 gives
    // ((-1 % 5) + 5) % 5 = 4, the last.
    const int to = ((from + step) % count + count) % count;
    HWND next = ControlOf(window, *order.at(static_cast<std::size_t>(to)));
    SetFocus(next);
    SendMessageW(window, kFocusMoved, 0, reinterpret_cast<LPARAM>(next));
}

bool HandleKey(HWND window, const MSG& msg) {
    // Only key-downs for the window or its children are taken; everything else goes on to
    // TranslateMessage and dispatch.
    if (msg.message != WM_KEYDOWN || (msg.hwnd != window && !IsChild(window, msg.hwnd))) {
        return false;
    }
    const bool onButton = IsButton(window, msg.hwnd);
    switch (msg.wParam) {
        case VK_TAB:
            MoveFocus(window, Held(VK_SHIFT) ? -1 : 1);
            return true;
        case VK_RIGHT:
        case VK_DOWN:
        case VK_LEFT:
        case VK_UP:
            // In a field the arrows move the caret, so they go on to the control.
            if (!onButton) {
                return false;
            }
            MoveFocus(window, msg.wParam == VK_RIGHT || msg.wParam == VK_DOWN ? 1 : -1);
            return true;
        case VK_RETURN:
            // Enter is consumed everywhere; on the button with no modifier it sends the same
            // BN_CLICKED that a click gives, so OnCommand runs the command.
            if (onButton && !Held(VK_SHIFT) && !Held(VK_CONTROL) && !Held(VK_MENU)) {
                SendMessageW(window, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(msg.hwnd), BN_CLICKED),
                             reinterpret_cast<LPARAM>(msg.hwnd));
            }
            return true;
        case VK_ESCAPE:
            // Escape is consumed so that no control receives it.
            return true;
        default:
            return false;
    }
}

void InstallAutoSelect(HWND edit) { SetWindowSubclass(edit, AutoSelect, kAutoSelectId, 0); }

}  // namespace kadenzor::win
