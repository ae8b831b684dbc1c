#include "ui/step_scroll_bar.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace kadenzor {

void StepScrollBar::keyPressEvent(QKeyEvent* event) {
    // Qt's own mapping runs some of these keys the other way.
    switch (event->key()) {
        case Qt::Key_Right:
        case Qt::Key_Down:
            triggerAction(SliderSingleStepAdd);
            return;
        case Qt::Key_Left:
        case Qt::Key_Up:
            triggerAction(SliderSingleStepSub);
            return;
        case Qt::Key_PageDown:
            triggerAction(SliderPageStepAdd);
            return;
        case Qt::Key_PageUp:
            triggerAction(SliderPageStepSub);
            return;
        case Qt::Key_Home:
            triggerAction(SliderToMinimum);
            return;
        case Qt::Key_End:
            triggerAction(SliderToMaximum);
            return;
        default:
            event->ignore();
    }
}

void StepScrollBar::mousePressEvent(QMouseEvent* event) {
    // Styles jump to the click on a middle (or Shift+left) click; here every
    // click in the track is a page step, which Qt does for a plain left click.
    if (event->button() == Qt::LeftButton && event->modifiers() == Qt::NoModifier) {
        QScrollBar::mousePressEvent(event);
        return;
    }
    event->ignore();
}

}  // namespace kadenzor
