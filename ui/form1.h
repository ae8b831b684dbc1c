#pragma once

#include <QWidget>

#include <memory>

namespace kadenzor {

struct Form1Widgets;

// The main window. Its look is the window's description (form/layout.h),
// built by Form1Widgets; pressing "berechnen" runs berechnenClick, which runs
// the calculate command over the window's fields and shows a failure in the
// error box.
//
// Its parts by name, as a runner meets them:
//
//   Edit1               the distance run, in km
//   Edit2, Edit3, Edit4 the time it took: hours, minutes, seconds
//   Edit5 ... Edit10    the predicted times over 3000 m, 5000 m, 7.5 km,
//                       10 km, the half marathon and the marathon
//   ScrollBar1          the endurance, from 0 "hervorragend" to 50
//                       "schlecht" (25 at start)
//   berechnen           the button that predicts the times
//   Label1, Label2      "gelaufene Strecke:" and "benötigte Zeit:"
//   Label3 ... Label8   the races' names beside their times, "3000m:" to
//                       "Marathon:"
//   Label9              "Ausdauerfähigkeit:", over the slider
//   Label10, Label11    the title and the heading over the times
//   Label12 ... Label14 the units after the time: "h", "min", "sec"
//   Label15, Label16    the slider's ends, "hervorragend" and "schlecht"
//
// The names (TForm1 and its parts' object names) are fixed: they come from
// the window's description, and the calculate command's users and callers,
// the Windows window and the tests know the window's parts by them.
class TForm1 : public QWidget {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

private:
    // Runs the calculate command; "berechnen" is connected to it.
    Q_SLOT void berechnenClick();

    std::unique_ptr<Form1Widgets> ui;
};

}  // namespace kadenzor
