#pragma once

#include <QScrollBar>

namespace kadenzor {

// A scroll bar used as a slider that moves one step per request: a click in
// the track is a step (never a jump to the click), and the keys Right, Down
// and PgDn step up, Left, Up and PgUp down; Home and End go to the ends. The
// steps themselves are set in the form.
//
// Its track and both arrows show under every style: a style that draws
// scroll bars as an overlay, a lone handle without track or arrows (Adwaita),
// would hide that the slider has two ends; under such a style it is drawn by
// Fusion, in the colours of the style it replaces.
class StepScrollBar : public QScrollBar {
    Q_OBJECT

public:
    explicit StepScrollBar(QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void KeepTrackAndArrows();
};

}  // namespace kadenzor
