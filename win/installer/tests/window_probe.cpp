// For the installer's test: opens FILE as Explorer does on a double click (a
// program, or a shortcut to one), waits up to 30 s for a visible top-level
// window of class CLASS, prints the full path of the program that owns it,
// runs COMMAND (if given) to its end while the program runs and prints
// "command exit code N", asks that window to close and waits for the program
// to end. The path shows where a shortcut led. Exit code: the program's, or 1
// when no such window came or the program did not end within 30 s.
// Usage: window_probe FILE CLASS [COMMAND]
#include <cstdio>
#include <string>
#include <windows.h>

namespace {

constexpr DWORD kPatienceMs = 30000;

HWND FindVisible(const wchar_t* windowClass) {
    HWND window = FindWindowW(windowClass, nullptr);
    return window != nullptr && IsWindowVisible(window) ? window : nullptr;
}

void PrintUtf8Line(const std::wstring& text) {
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, bytes.data(), size, nullptr, nullptr);
    std::printf("%s\n", bytes.c_str());
}

// The command's exit code, or -1 when it does not start or end in time.
long RunToEnd(wchar_t* commandLine) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (CreateProcessW(nullptr, commandLine, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                       &started) == 0) {
        return -1;
    }
    DWORD exitCode = 0;
    const bool ended = WaitForSingleObject(started.hProcess, kPatienceMs) == WAIT_OBJECT_0 &&
                       GetExitCodeProcess(started.hProcess, &exitCode) != 0;
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
    return ended ? static_cast<long>(exitCode) : -1;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 3 && argc != 4) {
        std::fputs("usage: window_probe FILE CLASS [COMMAND]\n", stderr);
        return 2;
    }
    if (reinterpret_cast<INT_PTR>(
            ShellExecuteW(nullptr, L"open", argv[1], nullptr, nullptr, SW_SHOWNORMAL)) <= 32) {
        std::fputs("window_probe: the file does not open\n", stderr);
        return 1;
    }
    // A shortcut may start the program through another process: the window
    // says which process is the program.
    HWND window = nullptr;
    for (DWORD waited = 0; (window = FindVisible(argv[2])) == nullptr; waited += 50) {
        if (waited >= kPatienceMs) {
            std::fputs("window_probe: no window of that class\n", stderr);
            return 1;
        }
        Sleep(50);
    }
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
    if (process == nullptr) {
        std::fputs("window_probe: the program cannot be watched\n", stderr);
        return 1;
    }
    std::wstring path(MAX_PATH, L'\0');
    auto length = static_cast<DWORD>(path.size());
    QueryFullProcessImageNameW(process, 0, path.data(), &length);
    path.resize(length);
    PrintUtf8Line(path);
    if (argc == 4) {
        PrintUtf8Line(L"command exit code " + std::to_wstring(RunToEnd(argv[3])));
    }

    PostMessageW(window, WM_CLOSE, 0, 0);
    DWORD exitCode = 1;
    if (WaitForSingleObject(process, kPatienceMs) != WAIT_OBJECT_0 ||
        GetExitCodeProcess(process, &exitCode) == 0) {
        std::fputs("window_probe: the program did not end after its window closed\n", stderr);
        exitCode = 1;
    }
    CloseHandle(process);
    return static_cast<int>(exitCode);
}
