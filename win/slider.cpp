/*
 * Turns a WM_HSCROLL request into the endurance slider's next position and sets it. SlidTo works
 * from the current position and the request code in LOWORD; Slide reads the scroll bar's position
 * and writes only a changed one.
 */
#include "win/slider.h"

#include <algorithm>

#include "form/layout.h"

namespace kadenzor::win {

int SlidTo(int position, WPARAM request) {
    switch (LOWORD(request)) {
        case SB_LINELEFT:
        case SB_PAGELEFT:
            --position;
            break;
        case SB_LINERIGHT:
        case SB_PAGERIGHT:
            ++position;
            break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
            // The range fits the message's 16 bits.
            position = static_cast<short>(HIWORD(request));
            break;
        case SB_LEFT:
            position = form::kEnduranceMin;
            break;
        case SB_RIGHT:
            position = form::kEnduranceMax;
            break;
        default:
            // SB_ENDSCROLL and any other code keep the position, which is still clamped.
            break;
    }
    return std::clamp(position, form::kEnduranceMin, form::kEnduranceMax);
}

void Slide(HWND slider, WPARAM request) {
    const int position = GetScrollPos(slider, SB_CTL);
    const int next = SlidTo(position, request);
    if (next != position) {
        SetScrollPos(slider, SB_CTL, next, TRUE);
    }
}

}  // namespace kadenzor::win
