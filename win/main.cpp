#include <exception>
#include <windows.h>

#include "form/messages.h"
#include "win/error_box.h"
#include "win/form1_window.h"
#include "win/keyboard.h"

namespace {

int RunMessageLoop(HWND window) {
    MSG msg{};
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (!kadenzor::win::HandleKey(window, msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    return 0;
}

}  // namespace

// The program takes no command line of its own; the show request is the
// start's (a shortcut set to "Maximized" gives SW_SHOWMAXIMIZED). It ends
// with 0 when the window is closed and after a failed start, shown in the
// error box.
int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
    try {
        kadenzor::win::RegisterForm1Class(instance);
        HWND window = kadenzor::win::CreateForm1(instance);
        ShowWindow(window, show);
        return RunMessageLoop(window);
    } catch (const std::exception& failure) {
        kadenzor::win::ShowStartUpFailure(kadenzor::form::FailureText(failure));
    }
    return 0;
}
