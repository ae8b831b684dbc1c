/*
 * Guards an edit field's text through a comctl32 subclass procedure that sees each message before
 * the edit control does. InstallFieldDoor caps typing with EM_SETLIMITTEXT and attaches Door with
 * the ErrorBox as its reference data, so the box has to outlive the field. Door measures each set,
 * replace or paste by the characters it would remove and add, and Admits decides from the current
 * length, refusing through the box. Keys that paste or undo are turned into those messages so the
 * same checks apply, and edits are dropped while a box is open.
 */
#include "win/field_door.h"

#include <algorithm>
#include <commctrl.h>
#include <cstdint>
#include <cwchar>

#include "form/layout.h"
#include "form/messages.h"

namespace kadenzor::win {
namespace {

constexpr UINT_PTR kDoorId = 1;
constexpr WPARAM kCtrlV = 0x16;
constexpr WPARAM kCtrlZ = 0x1A;

// EM_GETSEL fills start and end; an empty selection gives 0, so a replace with nothing selected
// only adds.
std::size_t SelectionLength(HWND edit) {
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return end > start ? end - start : 0;
}

// The clipboard's text up to its first null, as the field would paste it;
// 0 if there is none.
std::size_t ClipboardLength(HWND edit) {
    if (!OpenClipboard(edit)) {
        return 0;
    }
    std::size_t length = 0;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* text = static_cast<const wchar_t*>(GlobalLock(data))) {
            // wcsnlen stops at the block's size in wide characters, so text with no terminating
            // null is still measured within its allocation.
            length = wcsnlen(text, GlobalSize(data) / sizeof(wchar_t));
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return length;
}

// The door: whether the field takes a change that removes `removed` of its
// characters and adds `added`.
bool Admits(HWND edit, ErrorBox& box, std::size_t removed, std::size_t added) {
    // While a box is open every change is refused without another box, so one refusal never stacks
    // a second.
    if (box.IsOpen()) {
        return false;
    }
    // removed is capped at the current length, so SIZE_MAX means all of it. With 10 characters, a
    // paste of 5 over a 3-character selection gives 10 - 3 + 5 = 12, checked against the limit.
    const auto length = static_cast<std::size_t>(GetWindowTextLengthW(edit));
    if (length - std::min(removed, length) + added >
        static_cast<std::size_t>(form::kFieldLengthLimit)) {
        // ShowLater, not Show, so the sender of the refused message gets its answer before the box
        // runs.
        box.ShowLater(form::NotTaken(form::TooLong()));
        return false;
    }
    return true;
}

bool ShiftOnly() {
    // True only with Shift down and neither Ctrl nor Alt, so other chords with Insert reach the
    // edit unchanged.
    return GetKeyState(VK_SHIFT) < 0 && GetKeyState(VK_CONTROL) >= 0 && GetKeyState(VK_MENU) >= 0;
}

LRESULT CALLBACK Door(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                      DWORD_PTR data) {
    ErrorBox& box = *reinterpret_cast<ErrorBox*>(data);
    switch (message) {
        case WM_SETTEXT: {
            const auto* text = reinterpret_cast<const wchar_t*>(lParam);
            // A set text replaces everything, and a null text adds nothing; FALSE tells the sender
            // the text was not set.
            if (!Admits(edit, box, SIZE_MAX, text == nullptr ? 0 : std::wcslen(text))) {
                return FALSE;
            }
            break;
        }
        case EM_REPLACESEL: {
            const auto* text = reinterpret_cast<const wchar_t*>(lParam);
            if (!Admits(edit, box, SelectionLength(edit),
                        text == nullptr ? 0 : std::wcslen(text))) {
                return 0;
            }
            break;
        }
        case WM_PASTE:
            if (!Admits(edit, box, SelectionLength(edit), ClipboardLength(edit))) {
                return 0;
            }
            break;
        case WM_CHAR:
            // Pasting and undoing by key go the way their messages go.
            if (wParam == kCtrlV) {
                // WM_CHAR carries Ctrl+V as 0x16 and Ctrl+Z as 0x1A. Sending WM_PASTE or WM_UNDO
                // to the edit itself runs them back through Door, so keyboard paste gets the
                // length check.
                return SendMessageW(edit, WM_PASTE, 0, 0);
            }
            if (wParam == kCtrlZ) {
                return SendMessageW(edit, WM_UNDO, 0, 0);
            }
            // Other typed characters are only dropped while a box is open; EM_SETLIMITTEXT holds
            // them to the limit otherwise.
            if (box.IsOpen()) {
                return 0;
            }
            break;
        case WM_KEYDOWN:
            if (wParam == VK_INSERT && ShiftOnly()) {
                return SendMessageW(edit, WM_PASTE, 0, 0);
            }
            // Delete changes the text without a WM_CHAR, so it is stopped here.
            if (wParam == VK_DELETE && box.IsOpen()) {
                return 0;
            }
            break;
        case WM_SYSKEYDOWN:
        case WM_SYSCHAR:
            // Alt+Backspace undoes, by the field's own way.
            if (wParam == VK_BACK && box.IsOpen()) {
                return 0;
            }
            break;
        case WM_UNDO:
        case EM_UNDO:
        // Cut and clear only remove text, so the length limit never refuses them.
        case WM_CUT:
        case WM_CLEAR:
            // Undo brings back a text the field held, which the door took.
            if (box.IsOpen()) {
                return 0;
            }
            break;
        case WM_NCDESTROY:
            // The subclass is taken off at the edit's last message, so it does not outlive the
            // window.
            RemoveWindowSubclass(edit, Door, kDoorId);
            break;
        default:
            break;
    }
    return DefSubclassProc(edit, message, wParam, lParam);
}

}  // namespace

void InstallFieldDoor(HWND edit, ErrorBox& box) {
    // The control itself caps typing at the same limit; Door covers the changes that bypass that
    // cap.
    SendMessageW(edit, EM_SETLIMITTEXT, form::kFieldLengthLimit, 0);
    SetWindowSubclass(edit, Door, kDoorId, reinterpret_cast<DWORD_PTR>(&box));
}

}  // namespace kadenzor::win
