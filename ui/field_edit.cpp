#include "ui/field_edit.h"

#include <QKeyEvent>

namespace kadenzor {

namespace {

// Alt without Ctrl: Ctrl+Alt stands for AltGr on some keyboards.
bool TypedWithAlt(const QKeyEvent& event) {
    const Qt::KeyboardModifiers held = event.modifiers();
    return held.testFlag(Qt::AltModifier) && !held.testFlag(Qt::ControlModifier) &&
           !event.text().isEmpty() && event.text().front().isPrint();
}

}  // namespace

void FieldEdit::keyPressEvent(QKeyEvent* event) {
    if (TypedWithAlt(*event)) {
        event->ignore();
        return;
    }
    QLineEdit::keyPressEvent(event);
    switch (event->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            event->accept();
            break;
        default:
            break;
    }
}

}  // namespace kadenzor
