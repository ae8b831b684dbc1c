#include "win/controls.h"

#include <algorithm>
#include <commctrl.h>
#include <vector>

#include "win/control_ids.h"
#include "win/system_error.h"
#include "win/text.h"

namespace kadenzor::win {
namespace {

struct ControlClass {
    const wchar_t* name;
    DWORD style;
    DWORD extendedStyle;
};

ControlClass ClassOf(form::Kind kind) {
    switch (kind) {
        case form::Kind::Label:
            return {L"STATIC", SS_LEFTNOWORDWRAP, 0};
        case form::Kind::Edit:
            return {L"EDIT", WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE};
        case form::Kind::Button:
            return {L"BUTTON", WS_TABSTOP | BS_PUSHBUTTON, 0};
        case form::Kind::ScrollBar:
            return {L"SCROLLBAR", WS_TABSTOP | SBS_HORZ, 0};
    }
    return {L"STATIC", 0, 0};
}

// The components in z-order: the labels of no field, then each focusable
// one in tab order after its labels, the first of them last.
std::vector<const form::Component*> ZOrder() {
    std::vector<const form::Component*> order;
    for (const form::Component& component : form::kComponents) {
        if (component.kind == form::Kind::Label && component.labelFor.empty()) {
            order.push_back(&component);
        }
    }
    for (const form::Component* focusable : form::TabOrder()) {
        for (auto label = form::kComponents.rbegin(); label != form::kComponents.rend(); ++label) {
            if (label->kind == form::Kind::Label && label->labelFor == focusable->name) {
                order.push_back(&*label);
            }
        }
        order.push_back(focusable);
    }
    return order;
}

void Create(HWND window, const form::Component& component) {
    const ControlClass type = ClassOf(component.kind);
    const std::wstring caption = Utf16(component.caption);
    HWND control = CreateWindowExW(
        type.extendedStyle, type.name, caption.c_str(), WS_CHILD | WS_VISIBLE | type.style, 0, 0, 0,
        0, window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(ControlId(IndexOf(component)))),
        GetModuleHandleW(nullptr), nullptr);
    if (control == nullptr) {
        ThrowLastError("CreateWindowExW");
    }
    if (component.kind == form::Kind::ScrollBar) {
        SCROLLINFO range{sizeof range,
                         SIF_RANGE | SIF_PAGE | SIF_POS,
                         form::kEnduranceMin,
                         form::kEnduranceMax,
                         0,
                         form::kEnduranceStart,
                         0};
        SetScrollInfo(control, SB_CTL, &range, FALSE);
    }
}

// The size of the caption in the label's font, as it draws it.
SIZE CaptionSize(HWND label, HFONT font) {
    wchar_t text[256] = {};
    const int length = GetWindowTextW(label, text, static_cast<int>(std::size(text)));
    HDC dc = GetDC(label);
    HGDIOBJ before = SelectObject(dc, font);
    RECT bounds{};
    DrawTextW(dc, text, length, &bounds, DT_CALCRECT | DT_SINGLELINE | DT_LEFT);
    SelectObject(dc, before);
    ReleaseDC(label, dc);
    return {bounds.right - bounds.left, bounds.bottom - bounds.top};
}

}  // namespace

void CreateControls(HWND window) {
    for (const form::Component* component : ZOrder()) {
        Create(window, *component);
    }
}

SIZE PlaceControls(HWND window, const FontSet& fonts, POINT offset) {
    const Scale& scale = fonts.LayoutScale();
    SIZE extent{};
    for (const form::Component& component : form::kComponents) {
        HWND control = ControlOf(window, component);
        HFONT font = fonts.For(component.font);
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        const POINT place{scale(component.place.left), scale(component.place.top)};
        SIZE size{scale(component.place.width), scale(component.place.height)};
        if (component.kind == form::Kind::Label) {
            size = CaptionSize(control, font);
        }
        SetWindowPos(control, nullptr, place.x - offset.x, place.y - offset.y, size.cx, size.cy,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        extent.cx = std::max(extent.cx, place.x + size.cx);
        extent.cy = std::max(extent.cy, place.y + size.cy);
    }
    InvalidateRect(window, nullptr, TRUE);
    return extent;
}

std::size_t IndexOf(const form::Component& component) {
    return static_cast<std::size_t>(&component - form::kComponents.data());
}

HWND ControlOf(HWND window, const form::Component& component) {
    return GetDlgItem(window, ControlId(IndexOf(component)));
}

}  // namespace kadenzor::win
