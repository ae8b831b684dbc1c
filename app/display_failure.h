#pragma once

#include <QApplication>

#include <memory>

namespace kadenzor {

// The application object, or null where the window could never be shown
// here; then one German line on stderr has said why, and the program should
// end with status 1. First a pipe whose reader has gone no longer ends the
// program, and the standard descriptors 0-2 are opened where closed.
// Checked: resource limits too low to start at all, no display or platform
// plugin (Qt aborts in the constructor, with a core file and an English hint
// to reinstall: here the line comes first, Qt's own diagnostic after it, and
// the program exits with status 1), a platform with no screen or one that
// cannot show this window, and a scale under which the screen holds not one
// pixel. Whenever Qt cannot start a thread later (too little address space,
// as under ulimit -v) the program also ends with its own line: the window
// would never react.
std::unique_ptr<QApplication> StartApplication(int& argc, char** argv);

}  // namespace kadenzor
