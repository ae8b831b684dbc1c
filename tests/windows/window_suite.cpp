/*
 * Keeps one window in a function-local static that all tests of the suites share. SetUp replaces
 * it when the program has ended or a box is open, and the end of each suite drops it.
 */
#include "tests/windows/window_suite.h"

#include "tests/windows/error_box.h"

namespace kadenzor::windows {
namespace {

std::unique_ptr<RunningWindow>& Shared() {
    static std::unique_ptr<RunningWindow> window;
    return window;
}

}  // namespace

void WindowSuite::TearDownTestSuite() { Shared().reset(); }

void WindowSuite::SetUp() {
    std::unique_ptr<RunningWindow>& window = Shared();
    if (window && (!window->Running() || !OpenBoxes(window->Main()).empty())) {
        window.reset();
    }
    if (!window) {
        window = std::make_unique<RunningWindow>();
    }
}

RunningWindow& WindowSuite::Window() { return *Shared(); }

}  // namespace kadenzor::windows
