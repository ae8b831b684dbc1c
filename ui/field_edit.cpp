#include "ui/field_edit.h"

#include <QApplication>
#include <QKeyEvent>

#include "ui/length_limit.h"

namespace kadenzor {

namespace {

// Alt without Ctrl: Ctrl+Alt stands for AltGr on some keyboards.
bool TypedWithAlt(const QKeyEvent& event) {
    const Qt::KeyboardModifiers held = event.modifiers();
    return held.testFlag(Qt::AltModifier) && !held.testFlag(Qt::ControlModifier) &&
           !event.text().isEmpty() && event.text().front().isPrint();
}

}  // namespace

FieldEdit::FieldEdit(QWidget* parent) : QLineEdit(parent) {
    LimitFieldLength(this);
    connect(this, &QLineEdit::textChanged, this, &FieldEdit::UpdateCursorBlink);
}

FieldEdit::~FieldEdit() { HoldCursorSteady(false); }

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

void FieldEdit::focusInEvent(QFocusEvent* event) {
    UpdateCursorBlink();
    QLineEdit::focusInEvent(event);
}

void FieldEdit::focusOutEvent(QFocusEvent* event) {
    UpdateCursorBlink();
    QLineEdit::focusOutEvent(event);
}

void FieldEdit::UpdateCursorBlink() {
    HoldCursorSteady(hasFocus() && text().size() > kSteadyCursorLength);
}

// Qt has no blink setting per field, only the application's flash time, which
// a field with the focus follows at once. Only the focused field shows a
// cursor, so holding that time at 0 while it is focused touches no other.
void FieldEdit::HoldCursorSteady(bool steady) {
    if (steady == holdingCursor_) {
        return;
    }
    holdingCursor_ = steady;
    if (steady) {
        flashTime_ = QApplication::cursorFlashTime();
        QApplication::setCursorFlashTime(0);
    } else {
        QApplication::setCursorFlashTime(flashTime_);
    }
}

}  // namespace kadenzor
