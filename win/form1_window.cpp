/*
 * Runs the main window. WindowProcedure creates a Form1 on WM_NCCREATE, keeps it in GWLP_USERDATA
 * and deletes it on WM_NCDESTROY, and Handle sends each message to a handler that reads or updates
 * it. Creation builds fonts, controls, field doors and scroll state; a DPI change builds new fonts
 * and places the controls again; the calculate button runs the command through a ControlsView and
 * reports failures in the error box. No exception leaves the procedure: during creation it goes
 * back through the creation parameter to CreateForm1, which rethrows it, and afterwards it is
 * shown in the box.
 */
#include "win/form1_window.h"

#include <exception>
#include <memory>
#include <optional>
#include <utility>
#include <windowsx.h>

#include "command/calculate_command.h"
#include "form/layout.h"
#include "form/messages.h"
#include "win/auto_scroll.h"
#include "win/control_ids.h"
#include "win/controls.h"
#include "win/controls_view.h"
#include "win/decimal_separator.h"
#include "win/error_box.h"
#include "win/field_door.h"
#include "win/fonts.h"
#include "win/keyboard.h"
#include "win/slider.h"
#include "win/system_error.h"
#include "win/text.h"

namespace kadenzor::win {
namespace {

// What the window holds while it lives.
struct Form1 {
    explicit Form1(HWND handle) : window(handle), box(handle) {}

    HWND window;
    ErrorBox box;
    // Empty until WM_CREATE, because the fonts need the window's DPI.
    std::optional<FontSet> fonts;
    AutoScroll scroll;
    // Read at creation and read again when the regional settings change.
    std::string decimalSeparator = DecimalSeparator();
    // The control that had the focus when the window was last deactivated.
    HWND focus = nullptr;
};

Form1* InstanceOf(HWND window) {
    // Null before WM_NCCREATE stores the instance and after WM_NCDESTROY clears it.
    return reinterpret_cast<Form1*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

BOOL OnCreate(HWND window, LPCREATESTRUCT) {
    Form1& self = *InstanceOf(window);
    self.fonts.emplace(static_cast<int>(GetDpiForWindow(window)));
    const SIZE contents = CreateControls(window, *self.fonts);
    for (const form::Component& component : form::kComponents) {
        if (component.kind == form::Kind::Edit) {
            HWND edit = ControlOf(window, component);
            // Every field shares the one box, so an open box blocks changes in all of them.
            InstallFieldDoor(edit, self.box);
            InstallAutoSelect(edit);
        }
    }
    self.scroll.Update(window, contents);
    return TRUE;
}

void Calculate(Form1& self) {
    // Another program can click the button while a box is open.
    if (self.box.IsOpen()) {
        return;
    }
    ControlsView view(self.window);
    try {
        kadenzor::Calculate(view, self.decimalSeparator);
    } catch (const std::exception& failure) {
        // Show blocks until the box closes; the IsOpen check above keeps a second click from
        // opening another.
        self.box.Show(form::FailureText(failure));
    }
}

void OnCommand(HWND window, int id, HWND, UINT code) {
    // The button's id comes from its index in the layout, and only a click notification runs the
    // command.
    if (id == ControlId(IndexOf(*form::Find("berechnen"))) && code == BN_CLICKED) {
        Calculate(*InstanceOf(window));
    }
}

void OnHScroll(HWND window, HWND control, UINT request, int position) {
    const WPARAM wParam = MAKEWPARAM(request, position);
    // A null control means the window's own scroll bar; otherwise the message came from the
    // slider.
    if (control != nullptr) {
        Slide(control, wParam);
    } else {
        InstanceOf(window)->scroll.Scroll(window, SB_HORZ, wParam);
    }
}

void OnVScroll(HWND window, HWND, UINT request, int position) {
    InstanceOf(window)->scroll.Scroll(window, SB_VERT, MAKEWPARAM(request, position));
}

void OnSize(HWND window, UINT, int, int) { InstanceOf(window)->scroll.Resized(window); }

HBRUSH OnCtlColorStatic(HWND, HDC dc, HWND, int) {
    // Static controls draw window text on the button-face colour, the same as the class
    // background.
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    return GetSysColorBrush(COLOR_BTNFACE);
}

// A window that is not a dialog gets no focus back by itself when it is
// activated again.
void OnActivate(HWND window, UINT state, HWND, BOOL minimized) {
    Form1& self = *InstanceOf(window);
    if (state == WA_INACTIVE) {
        HWND focus = GetFocus();
        // The focus is remembered only if it is in one of the window's own controls.
        self.focus = IsChild(window, focus) ? focus : nullptr;
    } else if (!minimized) {
        // IsWindow skips a remembered control that has since been destroyed; with none, a step of
        // 1 from no focus lands on the first control in tab order.
        if (self.focus != nullptr && IsWindow(self.focus)) {
            SetFocus(self.focus);
        } else {
            MoveFocus(window, 1);
        }
    }
}

void OnSettingChange(Form1& self, WPARAM wParam, LPARAM lParam) {
    // Only wParam 0 with a text that AnnouncesRegionalSettings accepts rereads the separator;
    // other setting changes keep it.
    if (wParam == 0 && AnnouncesRegionalSettings(reinterpret_cast<const wchar_t*>(lParam))) {
        self.decimalSeparator = DecimalSeparator();
    }
}

void OnDpiChanged(Form1& self, WPARAM wParam, LPARAM lParam) {
    const auto* suggested = reinterpret_cast<const RECT*>(lParam);
    // The controls leave the old fonts before they go.
    FontSet fonts(HIWORD(wParam));
    const SIZE contents = PlaceControls(self.window, fonts, self.scroll.Offset());
    // Replacing the optional deletes the old set only now, after PlaceControls has moved the
    // controls onto the new fonts at the kept scroll offset.
    self.fonts.emplace(std::move(fonts));
    self.scroll.Update(self.window, contents);
    // The window takes the position and size the system suggests in lParam.
    SetWindowPos(self.window, nullptr, suggested->left, suggested->top,
                 suggested->right - suggested->left, suggested->bottom - suggested->top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void OnDestroy(HWND) { PostQuitMessage(0); }

LRESULT Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        HANDLE_MSG(window, WM_CREATE, OnCreate);
        HANDLE_MSG(window, WM_COMMAND, OnCommand);
        HANDLE_MSG(window, WM_HSCROLL, OnHScroll);
        HANDLE_MSG(window, WM_VSCROLL, OnVScroll);
        HANDLE_MSG(window, WM_SIZE, OnSize);
        HANDLE_MSG(window, WM_CTLCOLORSTATIC, OnCtlColorStatic);
        HANDLE_MSG(window, WM_ACTIVATE, OnActivate);
        HANDLE_MSG(window, WM_DESTROY, OnDestroy);
        case WM_SETTINGCHANGE:
            OnSettingChange(*InstanceOf(window), wParam, lParam);
            return 0;
        case WM_DPICHANGED:
            OnDpiChanged(*InstanceOf(window), wParam, lParam);
            return 0;
        case kShowPendingBox:
            // Posted by ShowLater, so the box opens here, after the refused sender has its answer.
            InstanceOf(window)->box.ShowPending();
            return 0;
        case kFocusMoved:
            // Scrolls so that the control a key moved the focus to comes into view.
            InstanceOf(window)->scroll.Reveal(window, reinterpret_cast<HWND>(lParam));
            return 0;
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

// Where WM_NCCREATE and WM_CREATE leave a failure for CreateForm1.
std::exception_ptr* CreationFailure(LPARAM lParam) {
    // lpCreateParams is the address of CreateForm1's local exception_ptr, which lives while
    // CreateWindowExW runs.
    return static_cast<std::exception_ptr*>(
        reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpCreateParams);
}

void ShowFailure(ErrorBox& box, const std::exception_ptr& failure) noexcept {
    // Showing the box may itself throw; that, like a failure that is not a std::exception, is
    // reported only by a stop beep, so nothing leaves this noexcept function.
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& known) {
        try {
            box.Show(form::FailureText(known));
        } catch (...) {
            MessageBeep(MB_ICONSTOP);
        }
    } catch (...) {
        MessageBeep(MB_ICONSTOP);
    }
}

LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        try {
            SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(new Form1(window)));
        } catch (...) {
            *CreationFailure(lParam) = std::current_exception();
            // FALSE from WM_NCCREATE ends creation, and the failure is left for CreateForm1.
            return FALSE;
        }
    }
    // Messages before WM_NCCREATE, or after it failed, have no instance and go straight to the
    // default.
    if (InstanceOf(window) == nullptr) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    LRESULT result = 0;
    // No exception may unwind through the system's code that called us. One
    // while the window is made ends its making, and CreateForm1 throws it.
    try {
        result = Handle(window, message, wParam, lParam);
    } catch (...) {
        if (message == WM_CREATE) {
            *CreationFailure(lParam) = std::current_exception();
            // -1 from WM_CREATE makes CreateWindowExW fail and destroy the window.
            result = -1;
        } else {
            ShowFailure(InstanceOf(window)->box, std::current_exception());
        }
    }
    if (message == WM_NCDESTROY) {
        // Deleted after the last message is handled, and the pointer cleared so that nothing later
        // finds the freed instance.
        delete InstanceOf(window);
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    }
    return result;
}

}  // namespace

void RegisterForm1Class(HINSTANCE instance) {
    WNDCLASSEXW type{};
    type.cbSize = sizeof type;
    type.lpfnWndProc = WindowProcedure;
    type.hInstance = instance;
    type.hIcon = static_cast<HICON>(
        LoadImageW(instance, L"MAINICON", IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED));
    type.hIconSm = static_cast<HICON>(LoadImageW(instance, L"MAINICON", IMAGE_ICON,
                                                 GetSystemMetrics(SM_CXSMICON),
                                                 GetSystemMetrics(SM_CYSMICON), LR_SHARED));
    type.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // A system colour index plus 1 is how a class takes that colour as its background brush.
    type.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    type.lpszClassName = kWindowClass;
    if (RegisterClassExW(&type) == 0) {
        ThrowLastError("RegisterClassExW");
    }
}

HWND CreateForm1(HINSTANCE instance) {
    const std::wstring caption = Utf16(form::kWindow.caption);
    const form::Rect& outer = form::kWindow.outer;
    std::exception_ptr failure;
    HWND window = CreateWindowExW(0, kWindowClass, caption.c_str(),
                                  WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, outer.left, outer.top,
                                  outer.width, outer.height, nullptr, nullptr, instance, &failure);
    // A stored failure is checked before the null handle, so the handler's own exception is thrown
    // rather than the system's error code.
    if (failure) {
        std::rethrow_exception(failure);
    }
    if (window == nullptr) {
        ThrowLastError("CreateWindowExW");
    }
    return window;
}

}  // namespace kadenzor::win
