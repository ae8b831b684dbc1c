/*
 * Runs a click handler through the application's dispatch, and remaps Enter and the arrow keys
 * while the button has the focus.
 */
#include "ui/platform/button.h"

#include <QKeyEvent>

#include "ui/platform/application.h"

namespace kadenzor {

TButton::TButton(QWidget* parent) : QPushButton(parent) {
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, &TButton::Click);
}

void TButton::SetOnClick(Handler handler) { onClick_ = std::move(handler); }

void TButton::Click() {
    if (onClick_) {
        // Needs the global Application to be set; the handler receives this button as its sender.
        Application->Dispatch([this] { onClick_(this); });
    }
}

void TButton::keyPressEvent(QKeyEvent* event) {
    constexpr Qt::KeyboardModifiers kBlocking =
        Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Keypad Enter carries only the keypad modifier, which does not block; a blocked Enter
            // is still swallowed.
            if ((event->modifiers() & kBlocking) == 0) {
                click();
            }
            return;
        case Qt::Key_Right:
        case Qt::Key_Down:
            focusNextPrevChild(true);
            return;
        case Qt::Key_Left:
        case Qt::Key_Up:
            focusNextPrevChild(false);
            return;
        default:
            QPushButton::keyPressEvent(event);
    }
}

}  // namespace kadenzor
