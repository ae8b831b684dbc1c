#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QLocale>
#include <QTest>

#include <memory>

#include "ui/form1.h"

namespace kadenzor::testing {

// A German desktop: the application reads the separator again when told the
// locale changed.
inline void UseGermanLocale() {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QEvent changed(QEvent::LocaleChange);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &changed);
}

// A new main window, shown; true once it is the active window.
inline bool ShowActiveWindow(std::unique_ptr<TForm1>& form) {
    form = std::make_unique<TForm1>(QCoreApplication::instance());
    form->show();
    return QTest::qWaitForWindowActive(form.get());
}

}  // namespace kadenzor::testing
