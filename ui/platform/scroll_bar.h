#pragma once

#include <QScrollBar>

namespace kadenzor {

// A horizontal scroll bar used as a slider. Every request moves it by one
// step: the arrow buttons, a click in the track (never a jump to the click),
// the wheel, and the keys Right/Down/PgDn (+1) and Left/Up/PgUp (−1);
// Home and End go to the ends. It takes the focus like any other control.
class TScrollBar : public QScrollBar {
    Q_OBJECT

public:
    explicit TScrollBar(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};

}  // namespace kadenzor
