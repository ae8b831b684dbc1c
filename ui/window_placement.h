#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>

#include "form/layout.h"

class QWidget;

namespace kadenzor {

// The frame the window's description stores: its outer size around its
// client, the same border on three sides and the caption bar above. Qt knows
// a window's real frame only once it is shown, so this stands in for it when
// the window is placed before that.
inline constexpr int kStoredBorder = (form::kWindow.outer.width - form::kWindow.clientWidth) / 2;
inline constexpr QMargins kStoredFrame{
    kStoredBorder, form::kWindow.outer.height - form::kWindow.clientHeight - kStoredBorder,
    kStoredBorder, kStoredBorder};

// Where a window whose frame (title bar included) is stored at `frame` goes on
// a screen whose free area is `available`: where it was if it fits there,
// else moved the least way in; a window larger than the area is cut to it,
// keeping its top-left, with the title bar, on the screen.
[[nodiscard]] QRect PlaceWindow(const QRect& available, const QRect& frame);

// Moves and sizes a window not yet shown by PlaceWindow, its frame stored at
// `place` on the screen there among the primary screen and its siblings (or
// the primary screen if none is there).
void PlaceOnScreen(QWidget& window, QPoint place);

// Keeps the window no larger than the free area of its screen and that
// screen's siblings, following screens as they come, go and change. A window
// manager keeps to this bound, which the window's size hints carry; without
// one, another client can resize the window on the X server at will (to
// 30000 x 30000, a backing store of gigabytes), and the window takes its size
// back within the bound.
void KeepWithinScreens(QWidget& window);

}  // namespace kadenzor
