#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <windows.h>

#include "form/layout.h"

// Kadenzor.exe started as a user starts it, and its window as another
// program reaches it: the main window by its class, each component by its
// control ID. Starting throws std::runtime_error when no window comes.
namespace kadenzor::windows {

// The program the tests start, given on the driver's command line.
void SetProgram(std::wstring path);
const std::wstring& Program();

class RunningWindow {
public:
    // Starts path with the show code in its start-up information and waits
    // for its window.
    explicit RunningWindow(int showCode = SW_SHOWNORMAL, const std::wstring& path = Program());
    RunningWindow(const RunningWindow&) = delete;
    RunningWindow& operator=(const RunningWindow&) = delete;
    RunningWindow(RunningWindow&&) = delete;
    RunningWindow& operator=(RunningWindow&&) = delete;
    // Ends the program if it still runs.
    ~RunningWindow();

    [[nodiscard]] HWND Main() const { return main_; }
    [[nodiscard]] HWND Control(std::string_view name) const;
    [[nodiscard]] HWND Control(std::size_t index) const { return controls_.at(index); }
    // The component that has the focus, "" for none, or the class of a
    // window that is no component.
    [[nodiscard]] std::string Focus() const;
    // The window that the program's thread holds active.
    [[nodiscard]] HWND Active() const;
    [[nodiscard]] bool Running() const;
    // Gives control the focus, as the program's own SetFocus would.
    void FocusOn(std::string_view name) const;
    // Makes the main window the foreground window, as a user's click on it
    // does: false if it does not become it.
    bool Activate() const;
    // Closes the window with WM_CLOSE and returns the exit code, or
    // STILL_ACTIVE if the program does not end.
    DWORD Close();

private:
    [[nodiscard]] GUITHREADINFO ThreadInfo() const;
    [[nodiscard]] DWORD Thread() const { return process_.dwThreadId; }

    PROCESS_INFORMATION process_{};
    HWND main_ = nullptr;
    std::array<HWND, form::kComponents.size()> controls_{};
};

}  // namespace kadenzor::windows
