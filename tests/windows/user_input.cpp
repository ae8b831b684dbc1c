/*
 * Sends key and mouse input through the system's input queue. Each action goes into one batch, so
 * its parts arrive in order.
 */
#include "tests/windows/user_input.h"

#include <array>
#include <vector>

namespace kadenzor::windows {
namespace {

INPUT Key(WORD key, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    return input;
}

// For example, x 959 on a 1920-pixel-wide screen gives MulDiv(959, 65535, 1919) = 32750, and the
// last pixel, 1919, gives 65535.
INPUT Mouse(DWORD flags, POINT at) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    // Absolute places run from 0 to 65535 across the primary screen.
    input.mi.dx = MulDiv(at.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
    input.mi.dy = MulDiv(at.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
    input.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE;
    return input;
}

void Send(std::vector<INPUT> inputs) {
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

}  // namespace

// Held modifiers go down in the order Shift, Ctrl, Alt before the key and come up after it, all in
// one batch.
void PressKey(WORD key, unsigned modifiers) {
    constexpr std::array<std::pair<Modifier, WORD>, 3> kKeys = {
        {{kShift, VK_SHIFT}, {kCtrl, VK_CONTROL}, {kAlt, VK_MENU}}};
    std::vector<INPUT> inputs;
    for (const auto& [modifier, vk] : kKeys) {
        if ((modifiers & modifier) != 0) {
            inputs.push_back(Key(vk, false));
        }
    }
    inputs.push_back(Key(key, false));
    inputs.push_back(Key(key, true));
    for (const auto& [modifier, vk] : kKeys) {
        if ((modifiers & modifier) != 0) {
            inputs.push_back(Key(vk, true));
        }
    }
    Send(std::move(inputs));
}

void ClickInto(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    // The pointer is moved to the rectangle's midpoint first, so the button's down and up both
    // land there.
    const POINT middle{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    Send({Mouse(MOUSEEVENTF_MOVE, middle), Mouse(MOUSEEVENTF_LEFTDOWN, middle),
          Mouse(MOUSEEVENTF_LEFTUP, middle)});
}

}  // namespace kadenzor::windows
