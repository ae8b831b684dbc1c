// A calculation with the longest text a field takes (1,000,000 characters,
// or LENGTH) in the distance field of Kadenzor.exe, which it starts, driven
// through its messages as another program would (bench/windows/startup.sh):
//   set_text_ms  WM_SETTEXT of the long text into the field;
//   draw_ms      the field drawing it (UpdateWindow from here sends the
//                paint the edit control has queued);
//   result_ms    BM_CLICK on "berechnen" with a long number (zeros, then 10)
//                until the click has been handled and the times are set;
//   box_ms       BM_CLICK with a long text that is no number until the
//                error box is shown (the box is then closed).
// Prints the median of RUNS runs of each, in milliseconds.
// Usage: big_field PROGRAM [RUNS [LENGTH]]   (default 5 runs)
#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>
#include <windows.h>

#include "form/layout.h"
#include "win/control_ids.h"

namespace {

// Wine's edit control takes minutes for a million characters.
constexpr DWORD kPatienceMs = 3600000;

double Milliseconds(LARGE_INTEGER from) {
    LARGE_INTEGER now{};
    LARGE_INTEGER frequency{};
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(now.QuadPart - from.QuadPart) * 1e3 /
           static_cast<double>(frequency.QuadPart);
}

LARGE_INTEGER Now() {
    LARGE_INTEGER now{};
    QueryPerformanceCounter(&now);
    return now;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

HWND Control(HWND window, bool (*wanted)(const kadenzor::form::Component&)) {
    const auto& components = kadenzor::form::kComponents;
    const auto* found = std::find_if(components.begin(), components.end(), wanted);
    return GetDlgItem(
        window, kadenzor::win::ControlId(static_cast<std::size_t>(found - components.begin())));
}

struct BoxSearch {
    DWORD processId;
    HWND box;
};

BOOL CALLBACK FindBox(HWND window, LPARAM data) {
    auto& search = *reinterpret_cast<BoxSearch*>(data);
    wchar_t type[16] = {};
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == search.processId && IsWindowVisible(window) &&
        GetClassNameW(window, type, static_cast<int>(std::size(type))) > 0 &&
        std::wcscmp(type, L"#32770") == 0) {
        search.box = window;
        return FALSE;
    }
    return TRUE;
}

HWND WaitForBox(DWORD processId) {
    const LARGE_INTEGER start = Now();
    BoxSearch search{processId, nullptr};
    while (search.box == nullptr && Milliseconds(start) < kPatienceMs) {
        EnumWindows(FindBox, reinterpret_cast<LPARAM>(&search));
        Sleep(1);
    }
    return search.box;
}

bool SetText(HWND control, const std::wstring& text) {
    DWORD_PTR taken = 0;
    return SendMessageTimeoutW(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()),
                               SMTO_NORMAL, kPatienceMs, &taken) != 0 &&
           taken == TRUE;
}

int Fail(const char* what) {
    std::fprintf(stderr, "big_field: %s\n", what);
    return 1;
}

// The program started here does not outlive a run that failed.
int GiveUp(const PROCESS_INFORMATION& process, const char* what) {
    TerminateProcess(process.hProcess, 1);
    return Fail(what);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) {
        return Fail("usage: big_field PROGRAM [RUNS [LENGTH]]");
    }
    const int runs = argc > 2 ? std::max(1, _wtoi(argv[2])) : 5;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (CreateProcessW(argv[1], nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                       &process) == 0) {
        return Fail("the program does not start");
    }
    WaitForInputIdle(process.hProcess, kPatienceMs);
    HWND window = nullptr;
    // Visible: shown, with its controls made.
    for (int waited = 0; window == nullptr && waited < 600; ++waited) {
        Sleep(50);
        window = FindWindowW(L"TForm1", nullptr);
        if (window != nullptr && IsWindowVisible(window) == 0) {
            window = nullptr;
        }
    }
    if (window == nullptr) {
        return GiveUp(process, "no TForm1 window");
    }
    using kadenzor::Input;
    using kadenzor::form::Component;
    HWND distance = Control(window, [](const Component& c) { return c.input == Input::Distance; });
    HWND hours = Control(window, [](const Component& c) { return c.input == Input::Hours; });
    HWND minutes = Control(window, [](const Component& c) { return c.input == Input::Minutes; });
    HWND seconds = Control(window, [](const Component& c) { return c.input == Input::Seconds; });
    HWND race = Control(window, [](const Component& c) { return c.target.has_value(); });
    HWND button =
        Control(window, [](const Component& c) { return c.kind == kadenzor::form::Kind::Button; });
    SetForegroundWindow(window);
    SetText(hours, L"0");
    SetText(minutes, L"45");
    SetText(seconds, L"0");

    const std::size_t length = argc > 3 ? static_cast<std::size_t>(std::max(2, _wtoi(argv[3])))
                                        : kadenzor::form::kFieldLengthLimit;
    const std::wstring number = std::wstring(length - 2, L'0') + L"10";
    const std::wstring no_number(length, L'x');
    std::vector<double> setText;
    std::vector<double> drawn;
    std::vector<double> result;
    std::vector<double> box;
    for (int run = 0; run < runs; ++run) {
        SetText(race, L"");
        LARGE_INTEGER start = Now();
        if (!SetText(distance, number)) {
            return GiveUp(process, "the field does not take the long number");
        }
        setText.push_back(Milliseconds(start));
        start = Now();
        UpdateWindow(distance);
        drawn.push_back(Milliseconds(start));
        start = Now();
        DWORD_PTR ignored = 0;
        if (SendMessageTimeoutW(button, BM_CLICK, 0, 0, SMTO_NORMAL, kPatienceMs, &ignored) == 0) {
            return GiveUp(process, "the click on the long number did not end (an error box?)");
        }
        result.push_back(Milliseconds(start));
        if (SendMessageW(race, WM_GETTEXTLENGTH, 0, 0) == 0) {
            return GiveUp(process, "no time shown after the click");
        }

        SetText(distance, no_number);
        start = Now();
        PostMessageW(button, BM_CLICK, 0, 0);
        HWND shown = WaitForBox(process.dwProcessId);
        if (shown == nullptr) {
            return GiveUp(process, "no error box for the long text that is no number");
        }
        box.push_back(Milliseconds(start));
        // The window takes edits again once the box is gone and it is enabled.
        SendMessageW(shown, WM_COMMAND, IDOK, 0);
        while (IsWindow(shown) != 0 || IsWindowEnabled(window) == 0) {
            Sleep(1);
        }
    }
    std::printf("length=%zu set_text_ms=%.2f draw_ms=%.2f result_ms=%.2f box_ms=%.2f\n", length,
                Median(setText), Median(drawn), Median(result), Median(box));
    PostMessageW(window, WM_CLOSE, 0, 0);
    WaitForSingleObject(process.hProcess, kPatienceMs);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return 0;
}
