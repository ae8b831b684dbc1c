/*
 * Starts the program under test, finds its visible TForm1 window and maps each child control to
 * its component by control ID, so tests reach controls by name or index. Focus and the active
 * window are read from the GUI thread info of the process's first thread. Destruction posts
 * WM_CLOSE and terminates the process only if it is still running after the patience.
 */
#include "tests/windows/running_window.h"

#include <stdexcept>
#include <utility>

#include "tests/windows/deadline.h"
#include "tests/windows/wide.h"
#include "win/control_ids.h"

namespace kadenzor::windows {
namespace {

// A function-local static, so SetProgram and Program share one path.
std::wstring& ProgramPath() {
    static std::wstring path;
    return path;
}

struct Search {
    DWORD process;
    HWND found;
};

// Returning FALSE stops EnumWindows at the first visible TForm1 of the process; other windows
// continue the enumeration.
BOOL CALLBACK MatchMain(HWND window, LPARAM lparam) {
    auto& search = *reinterpret_cast<Search*>(lparam);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    std::array<wchar_t, 16> name{};
    GetClassNameW(window, name.data(), static_cast<int>(name.size()));
    if (process == search.process && std::wstring_view(name.data()) == L"TForm1" &&
        IsWindowVisible(window) != 0) {
        search.found = window;
        return FALSE;
    }
    return TRUE;
}

using Controls = std::array<HWND, form::kComponents.size()>;

// Children whose ID maps to no component are skipped; a mapped one is stored at its component's
// index, a later duplicate overwriting it.
BOOL CALLBACK CollectControl(HWND window, LPARAM lparam) {
    auto& controls = *reinterpret_cast<Controls*>(lparam);
    if (const auto index = win::ComponentIndex(GetDlgCtrlID(window))) {
        controls.at(*index) = window;
    }
    return TRUE;
}

}  // namespace

void SetProgram(std::wstring path) { ProgramPath() = std::move(path); }

const std::wstring& Program() { return ProgramPath(); }

RunningWindow::RunningWindow(int showCode, const std::wstring& path) {
    STARTUPINFOW start{};
    start.cb = sizeof start;
    start.dwFlags = STARTF_USESHOWWINDOW;
    start.wShowWindow = static_cast<WORD>(showCode);
    // The quoted path alone is the command line, so a path with spaces stays one argument;
    // CreateProcessW may write to it, hence a mutable string.
    std::wstring commandLine = L"\"" + path + L"\"";
    if (CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                       nullptr, &start, &process_) == 0) {
        throw std::runtime_error("cannot start " + Utf8(path) + " (error " +
                                 std::to_string(GetLastError()) + ")");
    }
    // Waits at most the patience for the new process to idle for input before its windows are
    // searched.
    WaitForInputIdle(process_.hProcess, static_cast<DWORD>(kPatience.count()));
    Search search{process_.dwProcessId, nullptr};
    if (!Await([&] {
            EnumWindows(MatchMain, reinterpret_cast<LPARAM>(&search));
            // Stops early once the process has exited, so a failed start ends the wait at once.
            return search.found != nullptr || !Running();
        }) ||
        search.found == nullptr) {
        throw std::runtime_error("no visible TForm1 window from " + Utf8(path));
    }
    main_ = search.found;
    // Each control is filled in by its ID; a component left without one throws, naming it.
    EnumChildWindows(main_, CollectControl, reinterpret_cast<LPARAM>(&controls_));
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        if (controls_.at(i) == nullptr) {
            throw std::runtime_error("no control with the ID of " +
                                     std::string(form::kComponents.at(i).name));
        }
    }
}

RunningWindow::~RunningWindow() {
    // Close posts WM_CLOSE and waits; only a process still active after that is terminated and
    // awaited.
    if (Running() && Close() == STILL_ACTIVE) {
        TerminateProcess(process_.hProcess, 1);
        WaitForSingleObject(process_.hProcess, INFINITE);
    }
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
}

HWND RunningWindow::Control(std::string_view name) const {
    const form::Component* component = form::Find(name);
    if (component == nullptr) {
        throw std::logic_error("no component " + std::string(name));
    }
    // The pointer difference within kComponents is the component's index.
    return controls_.at(static_cast<std::size_t>(component - form::kComponents.data()));
}

GUITHREADINFO RunningWindow::ThreadInfo() const {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    // Asked about the first thread of the process, the one CreateProcessW started.
    GetGUIThreadInfo(process_.dwThreadId, &info);
    return info;
}

std::string RunningWindow::Focus() const {
    const HWND focus = ThreadInfo().hwndFocus;
    if (focus == nullptr) {
        return {};
    }
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        if (controls_.at(i) == focus) {
            return std::string(form::kComponents.at(i).name);
        }
    }
    // A focus outside the known controls is named by its class, so a failing assertion shows where
    // focus went.
    std::array<wchar_t, 64> name{};
    GetClassNameW(focus, name.data(), static_cast<int>(name.size()));
    return "window of class " + Utf8(name.data());
}

HWND RunningWindow::Active() const { return ThreadInfo().hwndActive; }

bool RunningWindow::Running() const {
    return WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT;
}

void RunningWindow::FocusOn(std::string_view name) const {
    // SetFocus reaches only windows of a thread whose input state is shared.
    AttachThreadInput(GetCurrentThreadId(), Thread(), TRUE);
    SetFocus(Control(name));
    // Detached again so the input state is shared only for the SetFocus.
    AttachThreadInput(GetCurrentThreadId(), Thread(), FALSE);
}

bool RunningWindow::Activate() const {
    return Await([this] {
        // Both the system foreground window and the thread's active window must be main_; until
        // then SetForegroundWindow is tried again on each poll.
        if (GetForegroundWindow() == main_ && Active() == main_) {
            return true;
        }
        SetForegroundWindow(main_);
        return false;
    });
}

DWORD RunningWindow::Close() {
    PostMessageW(main_, WM_CLOSE, 0, 0);
    // Waits at most the patience; a result of STILL_ACTIVE means the process has not exited.
    WaitForSingleObject(process_.hProcess, static_cast<DWORD>(kPatience.count()));
    DWORD code = STILL_ACTIVE;
    GetExitCodeProcess(process_.hProcess, &code);
    return code;
}

}  // namespace kadenzor::windows
