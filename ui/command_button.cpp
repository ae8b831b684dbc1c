/*
 * Enter or Return without Shift, Ctrl or Alt clicks the button, the arrow keys move the focus
 * along the tab order, and every other key goes to QPushButton.
 */
#include "ui/command_button.h"

#include <QKeyEvent>

namespace kadenzor {

void CommandButton::keyPressEvent(QKeyEvent* event) {
    constexpr Qt::KeyboardModifiers kBlocking =
        Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if ((event->modifiers() & kBlocking) == 0) {
                click();
            }
            // Enter with a modifier held is consumed too, not passed on to QPushButton.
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
