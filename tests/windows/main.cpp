// The driver of the real window: windows_window_tests [gtest flags] PROGRAM,
// where PROGRAM is Kadenzor.exe as a Unix or Windows path.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <windows.h>

#include "tests/windows/running_window.h"
#include "tests/windows/wide.h"

int main(int argc, char** argv) {
    // Places and sizes in the window's own pixels, at any DPI.
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    ::testing::InitGoogleTest(&argc, argv);
    if (argc != 2) {
        std::fputs("usage: windows_window_tests [gtest flags] PROGRAM\n", stderr);
        return 2;
    }
    std::wstring path = kadenzor::windows::Wide(argv[1]);
    if (path.starts_with(L"/")) {
        // Wine's drive Z: is the Unix root.
        std::ranges::replace(path, L'/', L'\\');
        path.insert(0, L"Z:");
    }
    kadenzor::windows::SetProgram(path);
    return RUN_ALL_TESTS();
}
