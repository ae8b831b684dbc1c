/*
 * Builds the window's child controls from form::kComponents and places them again when the
 * resolution changes. CreateControls makes each control once, in the order ZOrder gives.
 * PlaceControls later moves the existing ones and gives them new fonts, finding them by ID through
 * ControlOf. Both take each rectangle from Placement, which scales the stored place by the
 * FontSet's layout scale and measures labels on one window DC. Both also return the contents'
 * unscrolled size through Extend. The control ID, kFirstControlId plus the component's index, ties
 * each component to its window.
 */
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

// Window class and styles for each kind; edits, buttons and the scroll bar take WS_TABSTOP, labels
// do not.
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
    // A kind outside the switch gets a plain static with no extra style.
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
        // Scanning kComponents backwards pushes a field's labels in reverse of their stored order,
        // so the first stored label lands just before the field.
        for (auto label = form::kComponents.rbegin(); label != form::kComponents.rend(); ++label) {
            if (label->kind == form::Kind::Label && label->labelFor == focusable->name) {
                order.push_back(&*label);
            }
        }
        order.push_back(focusable);
    }
    return order;
}

void Create(HWND window, const form::Component& component, const RECT& place, HFONT font) {
    const ControlClass type = ClassOf(component.kind);
    const std::wstring caption = Utf16(component.caption);
    // The ID goes in the menu parameter, which for a WS_CHILD window is its control ID.
    HWND control = CreateWindowExW(
        type.extendedStyle, type.name, caption.c_str(), WS_CHILD | WS_VISIBLE | type.style,
        place.left, place.top, place.right - place.left, place.bottom - place.top, window,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(ControlId(IndexOf(component)))),
        GetModuleHandleW(nullptr), nullptr);
    if (control == nullptr) {
        ThrowLastError("CreateWindowExW");
    }
    // Placement measured the label in this same font, so the size it gives matches the text as
    // drawn.
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    if (component.kind == form::Kind::ScrollBar) {
        // Setting the endurance range with page 0 lets the position reach every value up to
        // kEnduranceMax.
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

// The size of the caption in the label's font, as it draws it, measured on
// dc.
SIZE CaptionSize(HDC dc, const form::Component& label, HFONT font) {
    const std::wstring text = Utf16(label.caption);
    HGDIOBJ before = SelectObject(dc, font);
    RECT bounds{};
    // DT_CALCRECT only measures: from a zero rectangle, right and bottom come back as the text's
    // width and height.
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &bounds,
              DT_CALCRECT | DT_SINGLELINE | DT_LEFT);
    // Putting the DC's old font back leaves the shared DC as it was for the next component.
    SelectObject(dc, before);
    return {bounds.right - bounds.left, bounds.bottom - bounds.top};
}

// Where the component stands for fonts' resolution, less the scrolled
// offset: its stored place scaled, a label as large as its caption.
RECT Placement(HDC dc, const form::Component& component, const FontSet& fonts, POINT offset) {
    const Scale& scale = fonts.LayoutScale();
    // The stored coordinates are scaled first and the offset is subtracted after, since the offset
    // is in the window's current pixels.
    const POINT place{scale(component.place.left) - offset.x,
                      scale(component.place.top) - offset.y};
    SIZE size{scale(component.place.width), scale(component.place.height)};
    if (component.kind == form::Kind::Label) {
        // A label's stored width and height are ignored; it takes its caption's measured size in
        // its scaled font.
        size = CaptionSize(dc, component, fonts.For(component.font));
    }
    return {place.x, place.y, place.x + size.cx, place.y + size.cy};
}

void Extend(SIZE& extent, const RECT& place, POINT offset) {
    // Adding the offset back gives unscrolled coordinates: a right edge at 150 while scrolled by
    // 50 counts as 200.
    extent.cx = std::max(extent.cx, place.right + offset.x);
    extent.cy = std::max(extent.cy, place.bottom + offset.y);
}

}  // namespace

SIZE CreateControls(HWND window, const FontSet& fonts) {
    SIZE extent{};
    HDC dc = GetDC(window);
    for (const form::Component* component : ZOrder()) {
        // Nothing is scrolled yet at creation, hence the zero offset.
        const RECT place = Placement(dc, *component, fonts, {});
        Create(window, *component, place, fonts.For(component->font));
        Extend(extent, place, {});
    }
    ReleaseDC(window, dc);
    return extent;
}

SIZE PlaceControls(HWND window, const FontSet& fonts, POINT offset) {
    SIZE extent{};
    HDC dc = GetDC(window);
    // The stored order is enough here, because SWP_NOZORDER keeps the z-order set at creation.
    for (const form::Component& component : form::kComponents) {
        HWND control = ControlOf(window, component);
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(fonts.For(component.font)),
                     FALSE);
        const RECT place = Placement(dc, component, fonts, offset);
        SetWindowPos(control, nullptr, place.left, place.top, place.right - place.left,
                     place.bottom - place.top, SWP_NOZORDER | SWP_NOACTIVATE);
        Extend(extent, place, offset);
    }
    ReleaseDC(window, dc);
    // The whole window is repainted, erasing what the old sizes left behind.
    InvalidateRect(window, nullptr, TRUE);
    return extent;
}

std::size_t IndexOf(const form::Component& component) {
    // The index is a pointer difference, so the component must be an element of kComponents
    // itself, not a copy.
    return static_cast<std::size_t>(&component - form::kComponents.data());
}

HWND ControlOf(HWND window, const form::Component& component) {
    // Returns null when the window has no child with that ID.
    return GetDlgItem(window, ControlId(IndexOf(component)));
}

}  // namespace kadenzor::win
