#include "ui/window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSize>
#include <QWidget>

#include <algorithm>

namespace kadenzor {

QRect PlaceWindow(const QRect& available, const QRect& frame) {
    if (available.isEmpty()) {
        return frame;
    }
    const QSize size = frame.size().boundedTo(available.size());
    const int x = std::clamp(frame.left(), available.left(), available.right() + 1 - size.width());
    const int y = std::clamp(frame.top(), available.top(), available.bottom() + 1 - size.height());
    return {QPoint(x, y), size};
}

void PlaceOnScreen(QWidget& window, QPoint place) {
    // The window opens on the primary screen's desktop: on X, the screen
    // DISPLAY names. Other X screens share its coordinates but not its
    // desktop, so only its siblings count.
    const QScreen* screen = QGuiApplication::primaryScreen();
    for (const QScreen* sibling : screen->virtualSiblings()) {
        if (sibling->geometry().contains(place)) {
            screen = sibling;
            break;
        }
    }
    const QRect placed =
        PlaceWindow(screen->availableGeometry(), {place, window.size().grownBy(kStoredFrame)});
    // A window's position is that of its frame; its size is that inside it.
    window.move(placed.topLeft());
    window.resize(placed.size().shrunkBy(kStoredFrame));
}

}  // namespace kadenzor
