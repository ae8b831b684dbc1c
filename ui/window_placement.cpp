#include "ui/window_placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QScreen>
#include <QSize>
#include <QWidget>

#include <algorithm>

namespace kadenzor {
namespace {

// Owned by the window it bounds.
class ScreenBound : public QObject {
public:
    explicit ScreenBound(QWidget& window) : QObject(&window), window_(window) {
        const auto follow = [this](const QScreen* screen) {
            connect(screen, &QScreen::availableGeometryChanged, this, &ScreenBound::Update);
            connect(screen, &QScreen::virtualGeometryChanged, this, &ScreenBound::Update);
        };
        for (const QScreen* screen : QGuiApplication::screens()) {
            follow(screen);
        }
        connect(qApp, &QGuiApplication::screenAdded, this, [this, follow](QScreen* screen) {
            follow(screen);
            Update();
        });
        // Queued: while the signal is emitted, the window may still be on
        // the screen that goes.
        connect(qApp, &QGuiApplication::screenRemoved, this, &ScreenBound::Update,
                Qt::QueuedConnection);
        window.installEventFilter(this);
        Update();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize) {
            const QSize bounded = window_.size().boundedTo(window_.maximumSize());
            if (bounded != window_.size()) {
                window_.resize(bounded);
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // With no screen area known, the last bound stays.
    void Update() {
        const QSize desktop = window_.screen()->availableVirtualGeometry().size();
        if (!desktop.isEmpty()) {
            window_.setMaximumSize(desktop);
        }
    }

    QWidget& window_;
};

}  // namespace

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

void KeepWithinScreens(QWidget& window) { new ScreenBound(window); }

}  // namespace kadenzor
