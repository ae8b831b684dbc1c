#pragma once

#include <windows.h>

// The endurance slider's answer to each request WM_HSCROLL brings: a step or
// a page (a click in the track) moves it by one, a drag of the thumb follows
// the thumb, the start and the end are 0 and 50, the end of scrolling leaves
// it; every new position is clamped to 0..50.
namespace kadenzor::win {

// The new position for request from position.
int SlidTo(int position, WPARAM request);
void Slide(HWND slider, WPARAM request);

}  // namespace kadenzor::win
