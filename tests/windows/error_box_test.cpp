// The error box as another program meets it: modal, one at a time whatever
// arrives while it is open, titled by the program's file name.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/shared_cases.h"
#include "tests/windows/click.h"
#include "tests/windows/driven_form.h"
#include "tests/windows/messages.h"
#include "tests/windows/wide.h"
#include "tests/windows/window_suite.h"

namespace kadenzor::windows {
namespace {

constexpr const char* kEmptyDistance = "'' ist kein gültiger Gleitkommawert.";

using ErrorBoxes = WindowSuite;

// Clicks that another program posts or sends while the box is open open no
// second box, and the window takes no input meanwhile.
TEST_F(ErrorBoxes, OneAtATime) {
    const RunningWindow& window = Window();
    Fill(window, {"", "", "", ""});
    ASSERT_TRUE(window.Activate());
    const HWND button = window.Control("berechnen");
    const Click first(button);
    const std::optional<ErrorBox> box = AwaitBox(window.Main(), [&] { return first.Ended(); });
    ASSERT_TRUE(box);
    EXPECT_EQ(IsWindowEnabled(window.Main()), FALSE);

    for (int again = 0; again < 20; ++again) {
        PostMessageW(button, BM_CLICK, 0, 0);
    }
    AwaitPosted(window.Control("Edit10"));
    {
        const Click sent(button);
        EXPECT_TRUE(sent.AwaitEnd(kAnswerTime)) << "a click sent while the box is open hangs";
    }
    EXPECT_EQ(OpenBoxes(window.Main()).size(), 1U);
    EXPECT_FALSE(first.Ended());

    ASSERT_TRUE(PressOk(*box));
    EXPECT_TRUE(first.AwaitEnd(kAnswerTime));
    EXPECT_TRUE(OpenBoxes(window.Main()).empty());
    EXPECT_NE(IsWindowEnabled(window.Main()), FALSE);
    EXPECT_EQ(window.Active(), window.Main());
    EXPECT_EQ(window.Focus(), "berechnen");
}

// A box that refused a change, with valid inputs in the fields: a click
// while it is open would show as six times; the focus goes back to the
// field it was in.
TEST_F(ErrorBoxes, ClicksWhileARefusalIsOpenRunNothing) {
    const RunningWindow& window = Window();
    Fill(window, InputsOf(testing::kPredictionCases.front()));
    const Outputs old = {"a", "b", "c", "d", "e", "f"};
    SetOutputs(window, old);
    ASSERT_TRUE(window.Activate());
    window.FocusOn("Edit3");
    SetText(window.Control("Edit3"),
            std::wstring(static_cast<std::size_t>(form::kFieldLengthLimit) + 1, L'1'));
    const std::optional<ErrorBox> box = AwaitBox(window.Main(), [] { return false; });
    ASSERT_TRUE(box);

    PostMessageW(window.Control("berechnen"), BM_CLICK, 0, 0);
    {
        const Click sent(window.Control("berechnen"));
        EXPECT_TRUE(sent.AwaitEnd(kAnswerTime));
    }
    AwaitPosted(window.Control("Edit10"));
    EXPECT_EQ(OpenBoxes(window.Main()).size(), 1U);
    EXPECT_EQ(OutputsOf(window), old);

    ASSERT_TRUE(PressOk(*box));
    EXPECT_EQ(OutputsOf(window), old);
    EXPECT_EQ(window.Active(), window.Main());
    EXPECT_EQ(window.Focus(), "Edit3");
}

// The title comes from the executable's name: a copy named ABC.EXE is "Abc".
TEST(ErrorBoxTitle, ComesFromTheFileName) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "kadenzor-title-test";
    std::filesystem::create_directories(folder);
    const std::filesystem::path copy = folder / "ABC.EXE";
    std::filesystem::copy_file(Program(), copy, std::filesystem::copy_options::overwrite_existing);
    {
        const RunningWindow window(SW_SHOWNORMAL, copy.wstring());
        const Outcome outcome = Calculate(window);
        ASSERT_TRUE(outcome.box);
        EXPECT_EQ(outcome.box->caption, "Abc");
        EXPECT_EQ(outcome.box->text, kEmptyDistance);
        EXPECT_EQ(Utf8(TextOf(window.Main())), "Kadenzor");
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace kadenzor::windows
