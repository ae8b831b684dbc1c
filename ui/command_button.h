#pragma once

#include <QPushButton>

namespace kadenzor {

// The command button. Besides a click and Space, Enter without Shift, Ctrl or
// Alt presses it while it has the focus (the window has no default button),
// and the arrow keys move the focus along the tab order: Right and Down
// forward, Left and Up back.
class CommandButton : public QPushButton {
    Q_OBJECT

public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace kadenzor
