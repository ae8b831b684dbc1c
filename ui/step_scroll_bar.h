#pragma once

#include <QScrollBar>

namespace kadenzor {

// A scroll bar used as a slider that moves one step per request: a click in
// the track is a step (never a jump to the click), and the keys Right, Down
// and PgDn step up, Left, Up and PgUp down; Home and End go to the ends. The
// steps themselves are set in the form.
class StepScrollBar : public QScrollBar {
    Q_OBJECT

public:
    using QScrollBar::QScrollBar;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};

}  // namespace kadenzor
