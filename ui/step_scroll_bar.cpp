#include "ui/step_scroll_bar.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionSlider>

namespace kadenzor {

StepScrollBar::StepScrollBar(QWidget* parent) : QScrollBar(parent) { KeepTrackAndArrows(); }

void StepScrollBar::changeEvent(QEvent* event) {
    QScrollBar::changeEvent(event);
    if (event->type() == QEvent::StyleChange) {
        KeepTrackAndArrows();
    }
}

void StepScrollBar::KeepTrackAndArrows() {
    QStyleOptionSlider option;
    initStyleOption(&option);
    // Room for every part whatever size and orientation the bar has yet:
    // styles leave out the arrows of a bar too short for them.
    option.rect = QRect(0, 0, 200, 200);
    const auto showsAll = [&](const QStyle& style) {
        const auto has = [&](QStyle::SubControl part) {
            return !style.subControlRect(QStyle::CC_ScrollBar, &option, part, this).isEmpty();
        };
        return style.styleHint(QStyle::SH_ScrollBar_Transient, &option, this) == 0 &&
               has(QStyle::SC_ScrollBarSubLine) && has(QStyle::SC_ScrollBarAddLine);
    };
    if (showsAll(*style())) {
        return;
    }
    // Only a Fusion that shows them itself: at a tiny font DPI it drops the
    // arrows too, and switching to it again on its own style change would
    // never end.
    QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"));
    if (fusion == nullptr) {
        return;
    }
    fusion->setParent(this);
    if (showsAll(*fusion)) {
        setStyle(fusion);
    } else {
        delete fusion;
    }
}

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
    // Styles jump to the click on a middle (or Shift+left) click; here those
    // are ignored, and only a plain left click reaches Qt, which makes it a
    // page step in the track.
    if (event->button() == Qt::LeftButton && event->modifiers() == Qt::NoModifier) {
        QScrollBar::mousePressEvent(event);
        return;
    }
    event->ignore();
}

}  // namespace kadenzor
