#pragma once

#include <QWidget>

#include <memory>

namespace kadenzor {

struct Form1Widgets;

// The main window. Its look is the window's description (form/layout.h),
// built by Form1Widgets; pressing "berechnen" runs berechnenClick, which runs
// the calculate command over the window's fields and shows a failure in the
// error box.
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
