#pragma once

#include <windows.h>

// The window's scroll bars: shown when its client area is smaller than its
// contents, and scrolling the controls to reach them.
namespace kadenzor::win {

class AutoScroll {
public:
    // The contents' size changed (start, new resolution) or the client
    // area's: the bars' ranges and pages follow, and the offset stays within
    // them.
    void Update(HWND window, SIZE contents);
    void Resized(HWND window) { Update(window, contents_); }
    // A request of a window scroll bar (SB_HORZ or SB_VERT), as WM_HSCROLL
    // and WM_VSCROLL bring it.
    void Scroll(HWND window, int bar, WPARAM request);
    // Scrolls the control into the client area if it is out of it.
    void Reveal(HWND window, HWND control);
    [[nodiscard]] POINT Offset() const { return offset_; }

private:
    void ScrollTo(HWND window, POINT offset);

    SIZE contents_{};
    POINT offset_{};
};

}  // namespace kadenzor::win
