/*
 * Keeps the window's scroll bars and its child controls in step with one scrolled offset. Update
 * sets each bar's range and page from the contents' size and the client area, Scroll turns a bar
 * request into a position, and Reveal computes the offset that brings a control into view. All
 * three end in ScrollTo, which clamps the offset, moves the children and records it in offset_.
 * Update must run before the others: until then contents_ is zero and every offset clamps to 0.
 */
#include "win/auto_scroll.h"

#include <algorithm>

namespace kadenzor::win {
namespace {

// Pixels moved by a line request of either arrow.
constexpr int kLine = 8;

}  // namespace

void AutoScroll::Update(HWND window, SIZE contents) {
    contents_ = contents;
    // Showing one bar narrows the client area, which may call for the other:
    // each SetScrollInfo may resize it and come back here first.
    for (const int bar : {SB_HORZ, SB_VERT}) {
        RECT client{};
        GetClientRect(window, &client);
        const int page = bar == SB_HORZ ? client.right : client.bottom;
        // The range is 0..size-1 and the page is the client's extent: contents 500 wide in a
        // client 300 wide give 0..499, page 300, so the thumb goes up to 200.
        const int range = bar == SB_HORZ ? contents_.cx : contents_.cy;
        SCROLLINFO info{sizeof info,
                        SIF_RANGE | SIF_PAGE,
                        0,
                        std::max(range - 1, 0),
                        static_cast<UINT>(std::max(page, 0)),
                        0,
                        0};
        SetScrollInfo(window, bar, &info, TRUE);
    }
    // The new client area may no longer allow the old offset; ScrollTo clamps it to the new
    // bounds.
    ScrollTo(window, offset_);
}

void AutoScroll::Scroll(HWND window, int bar, WPARAM request) {
    SCROLLINFO info{sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(window, bar, &info);
    const int page = static_cast<int>(info.nPage);
    int position = info.nPos;
    switch (LOWORD(request)) {
        case SB_LINELEFT:
            position -= kLine;
            break;
        case SB_LINERIGHT:
            position += kLine;
            break;
        case SB_PAGELEFT:
            position -= page;
            break;
        case SB_PAGERIGHT:
            position += page;
            break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
            position = info.nTrackPos;
            break;
        case SB_LEFT:
            position = info.nMin;
            break;
        case SB_RIGHT:
            position = info.nMax;
            break;
        default:
            return;
    }
    // The last position that still fills a page: with nMax 499 and page 300 it is 200, so
    // SB_RIGHT's nMax also ends there.
    position = std::clamp(position, 0, std::max(info.nMax - page + 1, 0));
    POINT offset = offset_;
    (bar == SB_HORZ ? offset.x : offset.y) = position;
    ScrollTo(window, offset);
}

void AutoScroll::Reveal(HWND window, HWND control) {
    RECT place{};
    GetWindowRect(control, &place);
    // The RECT's two corners go from screen to the window's client coordinates, so 0 is the
    // visible edge.
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&place), 2);
    RECT client{};
    GetClientRect(window, &client);
    POINT offset = offset_;
    if (place.left < 0 || place.right > client.right) {
        // Past the right edge, it scrolls by the overflow but never past the control's left, so a
        // control wider than the client shows its left end: right 500, left 100 and client 300
        // give min(200, 100) = 100.
        offset.x += place.left < 0 ? place.left : std::min(place.right - client.right, place.left);
    }
    if (place.top < 0 || place.bottom > client.bottom) {
        offset.y += place.top < 0 ? place.top : std::min(place.bottom - client.bottom, place.top);
    }
    ScrollTo(window, offset);
}

void AutoScroll::ScrollTo(HWND window, POINT offset) {
    RECT client{};
    GetClientRect(window, &client);
    // The largest offset is the contents less the client area, or 0 when the contents fit.
    offset.x = std::clamp<LONG>(offset.x, 0, std::max<LONG>(contents_.cx - client.right, 0));
    offset.y = std::clamp<LONG>(offset.y, 0, std::max<LONG>(contents_.cy - client.bottom, 0));
    // With no change there is no scrolling and no repaint.
    if (offset.x == offset_.x && offset.y == offset_.y) {
        return;
    }
    // The drawing shifts by old offset minus new, which is negative when scrolling forward;
    // SW_SCROLLCHILDREN moves the child controls with it.
    ScrollWindowEx(window, offset_.x - offset.x, offset_.y - offset.y, nullptr, nullptr, nullptr,
                   nullptr, SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
    offset_ = offset;
    SetScrollPos(window, SB_HORZ, offset_.x, TRUE);
    SetScrollPos(window, SB_VERT, offset_.y, TRUE);
}

}  // namespace kadenzor::win
