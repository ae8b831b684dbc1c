#pragma once

#include <QApplication>

#include <memory>

namespace kadenzor {

// The application object. Where Qt cannot open any display or platform, it
// aborts in the constructor (a core file, and an English hint to reinstall);
// here the program instead writes one German line to stderr that says which
// display it tried, lets Qt's own diagnostic follow and exits with status 1.
// So it does, with its own line, whenever Qt cannot start a thread (too
// little address space, as under ulimit -v): the window would never react.
std::unique_ptr<QApplication> StartApplication(int& argc, char** argv);

}  // namespace kadenzor
