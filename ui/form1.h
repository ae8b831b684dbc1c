#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class TForm1;
}

namespace kadenzor {

// The main window. Its look is the Designer form form1.ui; pressing
// "berechnen" runs berechnenClick, which runs the calculate command over the
// window's fields and shows a failure in the error box.
class TForm1 : public QWidget {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

private:
    // Runs the calculate command; "berechnen" is connected to it.
    Q_SLOT void berechnenClick();
    void ApplyStoredLook();

    std::unique_ptr<Ui::TForm1> ui;
};

}  // namespace kadenzor
