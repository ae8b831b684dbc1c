#pragma once

#include <QApplication>
#include <QWidget>

#include <memory>

namespace kadenzor {

// The application object, or null where the window could never be shown
// here; then one German line on stderr has said why, and the program should
// end with status 1. First a pipe whose reader has gone no longer ends the
// program, and the standard descriptors 0-2 are opened where closed.
// Checked: resource limits too low to start at all, an invalid scale factor,
// no display or platform plugin (Qt aborts in the constructor, with a core
// file and an English hint to reinstall: here the line comes first, Qt's own
// diagnostic after it, and the program exits with status 1), and a platform
// with no screen or one that cannot show this window. Whenever Qt cannot
// start a thread later (too little address space, as under ulimit -v), or the
// display's connection breaks, the program also ends with its own line: the
// window would never react. No session manager is connected to (the program
// keeps nothing between runs), and no server of the desktop can hold up the
// start: the display, the session and accessibility buses and the input
// method IBus are each asked first, within 5 s; one silent so long the
// program goes without, saying so in a German line, and a silent display is
// no display.
std::unique_ptr<QApplication> StartApplication(int& argc, char** argv);

// Whether the window, at its smallest, fits the free area of a screen of its
// desktop at the scale in effect; where it does not, one German line on
// stderr has named the settings that scale it so large (or the screen, where
// none does), and the program should end with status 1. At QT_FONT_DPI=100000
// Qt took 50 s and 4.5 GB to draw such a window.
bool FitsScreen(const QWidget& window);

}  // namespace kadenzor
