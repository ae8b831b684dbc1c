/*
 * Polls done() every two milliseconds against a steady-clock deadline, so a condition the window
 * meets ends the wait early.
 */
#include "tests/windows/deadline.h"

#include <windows.h>

namespace kadenzor::windows {

bool Await(const std::function<bool()>& done, std::chrono::milliseconds patience) {
    const auto end = std::chrono::steady_clock::now() + patience;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        Sleep(2);
    }
    return true;
}

}  // namespace kadenzor::windows
