// Kadenzor.exe as a shortcut or the desktop starts it, and as it ends.
#include <gtest/gtest.h>

#include "tests/windows/driven_form.h"
#include "tests/windows/messages.h"
#include "tests/windows/wide.h"

namespace kadenzor::windows {
namespace {

TEST(Start, ShowsEmptyFieldsTheSliderInTheMiddleAndTheFocusInTheDistance) {
    RunningWindow window;
    EXPECT_EQ(Utf8(TextOf(window.Main())), "Kadenzor");
    RECT outer{};
    GetWindowRect(window.Main(), &outer);
    EXPECT_EQ(outer.left, form::kWindow.outer.left);
    EXPECT_EQ(outer.top, form::kWindow.outer.top);
    EXPECT_EQ(outer.right - outer.left, form::kWindow.outer.width);
    EXPECT_EQ(outer.bottom - outer.top, form::kWindow.outer.height);
    EXPECT_EQ(InputsOf(window), (Inputs{}));
    EXPECT_EQ(OutputsOf(window), (Outputs{}));
    SCROLLINFO range{};
    range.cbSize = sizeof range;
    range.fMask = SIF_ALL;
    ASSERT_NE(GetScrollInfo(window.Control("ScrollBar1"), SB_CTL, &range), FALSE);
    EXPECT_EQ(range.nMin, 0);
    EXPECT_EQ(range.nMax, 50);
    EXPECT_EQ(range.nPos, 25);
    EXPECT_EQ(window.Focus(), "Edit1");
    EXPECT_EQ(window.Close(), 0U);
}

struct ShowRequest {
    int code;
    BOOL (*shown)(HWND);
};

class ShowRequests : public ::testing::TestWithParam<ShowRequest> {};

// As a shortcut set to "Maximized" or "Minimized" asks.
TEST_P(ShowRequests, AreHonoured) {
    RunningWindow window(GetParam().code);
    EXPECT_NE(GetParam().shown(window.Main()), FALSE);
    EXPECT_EQ(window.Close(), 0U);
}

INSTANTIATE_TEST_SUITE_P(Codes, ShowRequests,
                         ::testing::Values(ShowRequest{SW_SHOWMAXIMIZED, IsZoomed},
                                           ShowRequest{SW_SHOWMINNOACTIVE, IsIconic}),
                         [](const ::testing::TestParamInfo<ShowRequest>& info) {
                             return std::to_string(info.param.code);
                         });

// Closing asks nothing; the exit code is 0 after a calculation and after a
// box too.
TEST(Start, ClosingEndsTheProgramWithZero) {
    RunningWindow window;
    Fill(window, {"", "", "", ""});
    ASSERT_TRUE(Calculate(window).box);
    Fill(window, {"10", "0", "45", "0"});
    ASSERT_FALSE(Calculate(window).box);
    EXPECT_EQ(window.Close(), 0U);
    EXPECT_FALSE(window.Running());
}

// A window made smaller than its contents shows scroll bars that reach them.
TEST(Start, SmallWindowScrollsToItsContents) {
    RunningWindow window;
    const auto style = [&] { return GetWindowLongPtrW(window.Main(), GWL_STYLE); };
    EXPECT_EQ(style() & (WS_HSCROLL | WS_VSCROLL), 0);
    SetWindowPos(window.Main(), nullptr, 0, 0, 300, 200, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(style() & (WS_HSCROLL | WS_VSCROLL), WS_HSCROLL | WS_VSCROLL);
    Send(window.Main(), WM_VSCROLL, SB_BOTTOM);
    Send(window.Main(), WM_HSCROLL, SB_RIGHT);
    RECT client{};
    GetClientRect(window.Main(), &client);
    // The lowest and the rightmost component can be reached.
    const auto inClient = [&](const char* name) {
        RECT rect{};
        GetWindowRect(window.Control(name), &rect);
        MapWindowPoints(nullptr, window.Main(), reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    };
    EXPECT_LE(inClient("berechnen").bottom, client.bottom);
    EXPECT_GT(inClient("berechnen").bottom, 0);
    EXPECT_LE(inClient("Label14").right, client.right);
    EXPECT_GT(inClient("Label14").right, 0);
}

}  // namespace
}  // namespace kadenzor::windows
