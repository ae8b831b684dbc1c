#pragma once

#include <QPushButton>

#include <functional>

#include "ui/platform/classes.h"

namespace kadenzor {

// A push button. A mouse click, Space, or Enter without Shift, Ctrl or Alt
// while it has the focus runs its OnClick handler; the arrow keys move the
// focus along the tab order (Right/Down forward, Left/Up back).
class TButton : public QPushButton {
    Q_OBJECT

public:
    using Handler = std::function<void(TObject* sender)>;

    explicit TButton(QWidget* parent = nullptr);

    // The handler runs inside the application's dispatch, which shows any
    // Exception it throws in the error box.
    void SetOnClick(Handler handler);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Click();

    Handler onClick_;
};

}  // namespace kadenzor
