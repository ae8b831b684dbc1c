/*
 * Finds visible dialogs of class #32770 that a given window owns, reads a box's text, caption,
 * buttons and icon, and answers it with OK. AwaitBox polls until a box shows or the caller's end
 * condition holds. PressOk posts the OK command, then waits until the box's window is destroyed.
 */
#include "tests/windows/error_box.h"

#include <array>

#include "tests/windows/deadline.h"
#include "tests/windows/messages.h"
#include "tests/windows/wide.h"

namespace kadenzor::windows {
namespace {

constexpr int kTextId = 0xFFFF;

// GetClassNameW returns the count it copied, at most 63 here and 0 on failure, so the string is
// built from that count.
std::wstring ClassOf(HWND window) {
    std::array<wchar_t, 64> name{};
    const int length = GetClassNameW(window, name.data(), static_cast<int>(name.size()));
    return {name.data(), static_cast<std::size_t>(length)};
}

}  // namespace

std::vector<HWND> OpenBoxes(HWND owner) {
    std::vector<HWND> boxes;
    HWND box = nullptr;
    // FindWindowExW continues after the previous hit each time, so every top-level dialog is
    // visited once; null ends the scan.
    while ((box = FindWindowExW(nullptr, box, L"#32770", nullptr)) != nullptr) {
        if (GetWindow(box, GW_OWNER) == owner && IsWindowVisible(box) != 0) {
            boxes.push_back(box);
        }
    }
    return boxes;
}

ErrorBox Read(HWND box) {
    ErrorBox read{box, Utf8(TextOf(GetDlgItem(box, kTextId))), Utf8(TextOf(box)), 0, false, false};
    for (HWND child = GetWindow(box, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        const std::wstring name = ClassOf(child);
        const LONG_PTR style = GetWindowLongPtrW(child, GWL_STYLE);
        // Both capitalisations of the class name are accepted.
        if (name == L"Button" || name == L"BUTTON") {
            ++read.buttons;
            read.okButton = read.okButton || GetDlgCtrlID(child) == IDOK;
        } else if ((name == L"Static" || name == L"STATIC") && (style & SS_TYPEMASK) == SS_ICON) {
            read.icon = read.icon || Send(child, STM_GETICON) != 0;
        }
    }
    return read;
}

std::optional<ErrorBox> AwaitBox(HWND owner, const std::function<bool()>& over) {
    HWND found = nullptr;
    Await([&] {
        // Asked first: a box may open just before the click's end.
        const bool ended = over();
        const std::vector<HWND> boxes = OpenBoxes(owner);
        // Only the first open box is read.
        found = boxes.empty() ? nullptr : boxes.front();
        return found != nullptr || ended;
    });
    if (found == nullptr) {
        return std::nullopt;
    }
    return Read(found);
}

bool PressOk(const ErrorBox& box) {
    // Posted rather than sent so this thread does not block while the box closes; lParam names the
    // OK button as a real click does.
    PostMessageW(box.handle, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(box.handle, IDOK)));
    return Await([&] { return IsWindow(box.handle) == 0; });
}

}  // namespace kadenzor::windows
