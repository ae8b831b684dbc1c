#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QString>
#include <QTimer>

#include <functional>

namespace kadenzor::testing {

// What the error box showed, if one was opened.
struct ErrorBox {
    bool shown = false;
    QString text;
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    qsizetype buttons = 0;
};

// Runs action; answers an error box that it opens with OK.
inline ErrorBox CatchErrorBox(const std::function<void()>& action) {
    ErrorBox seen;
    QTimer::singleShot(0, [&seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            return;
        }
        seen = {true, box->text(), box->windowTitle(), box->icon(), box->buttons().size()};
        box->button(QMessageBox::Ok)->click();
    });
    action();
    QCoreApplication::processEvents();
    return seen;
}

}  // namespace kadenzor::testing
