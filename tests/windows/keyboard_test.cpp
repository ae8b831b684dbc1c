// The keyboard as the user meets it: the tab order, the arrow keys on the
// button, Enter only on the button, Escape nothing, and a field entered by
// keyboard (not by mouse) selecting its text.
#include <gtest/gtest.h>

#include <ostream>

#include "tests/shared_cases.h"
#include "tests/windows/deadline.h"
#include "tests/windows/driven_form.h"
#include "tests/windows/messages.h"
#include "tests/windows/user_input.h"
#include "tests/windows/wide.h"
#include "tests/windows/window_suite.h"

namespace kadenzor::windows {
namespace {

// One row of the key table: the control focused first, the key and modifiers pressed there, the
// control that should then hold the focus, and whether the calculate command should have run.
struct KeyCase {
    const char* name;
    const char* from;
    WORD key;
    unsigned modifiers;
    const char* focus;
    bool runs;
};

// Lets googletest print a case by its name instead of its bytes.
void PrintTo(const KeyCase& key, std::ostream* os) { *os << key.name; }

// Each row's name also names its test instance, so the names must be unique and valid as test
// names.
constexpr std::array kKeyCases = {
    KeyCase{"TabFromEdit1", "Edit1", VK_TAB, kNone, "Edit2", false},
    KeyCase{"TabFromEdit4", "Edit4", VK_TAB, kNone, "berechnen", false},
    KeyCase{"TabFromButton", "berechnen", VK_TAB, kNone, "Edit5", false},
    KeyCase{"TabFromEdit10", "Edit10", VK_TAB, kNone, "ScrollBar1", false},
    KeyCase{"TabFromSlider", "ScrollBar1", VK_TAB, kNone, "Edit1", false},
    KeyCase{"ShiftTabFromEdit1", "Edit1", VK_TAB, kShift, "ScrollBar1", false},
    KeyCase{"ShiftTabFromButton", "berechnen", VK_TAB, kShift, "Edit4", false},
    KeyCase{"ShiftTabFromEdit5", "Edit5", VK_TAB, kShift, "berechnen", false},
    KeyCase{"RightOnButton", "berechnen", VK_RIGHT, kNone, "Edit5", false},
    KeyCase{"DownOnButton", "berechnen", VK_DOWN, kNone, "Edit5", false},
    KeyCase{"LeftOnButton", "berechnen", VK_LEFT, kNone, "Edit4", false},
    KeyCase{"UpOnButton", "berechnen", VK_UP, kNone, "Edit4", false},
    KeyCase{"RightInEdit1", "Edit1", VK_RIGHT, kNone, "Edit1", false},
    KeyCase{"EnterOnButton", "berechnen", VK_RETURN, kNone, "berechnen", true},
    KeyCase{"SpaceOnButton", "berechnen", VK_SPACE, kNone, "berechnen", true},
    KeyCase{"ShiftEnterOnButton", "berechnen", VK_RETURN, kShift, "berechnen", false},
    KeyCase{"CtrlEnterOnButton", "berechnen", VK_RETURN, kCtrl, "berechnen", false},
    KeyCase{"AltEnterOnButton", "berechnen", VK_RETURN, kAlt, "berechnen", false},
    KeyCase{"EscapeOnButton", "berechnen", VK_ESCAPE, kNone, "berechnen", false},
    KeyCase{"EnterInEdit1", "Edit1", VK_RETURN, kNone, "Edit1", false},
    KeyCase{"EnterInEdit7", "Edit7", VK_RETURN, kNone, "Edit7", false},
    KeyCase{"EnterOnSlider", "ScrollBar1", VK_RETURN, kNone, "ScrollBar1", false},
    KeyCase{"EscapeInEdit1", "Edit1", VK_ESCAPE, kNone, "Edit1", false},
};

// The component after name in tab order.
std::string NextInTabOrder(std::string_view name) {
    // A component's tabOrder indexes TabOrder(); the modulo wraps the last stop round to the
    // first, as ScrollBar1 to Edit1 in the table.
    const auto order = form::TabOrder();
    const auto at = static_cast<std::size_t>(form::Find(name)->tabOrder);
    return std::string(order.at((at + 1) % order.size())->name);
}

// Placeholder outputs the command would overwrite, so an unchanged first output shows it did not
// run.
const Outputs kOld = {"a", "b", "c", "d", "e", "f"};

using Keys = WindowCases<KeyCase>;

// After the key a plain Tab: once the focus has moved on from where the key
// left it, the window has handled the key.
TEST_P(Keys, MoveTheFocusOrRunTheCommand) {
    const KeyCase& key = GetParam();
    const testing::PredictionCase& row = testing::kPredictionCases.front();
    Fill(Window(), InputsOf(row));
    DragSliderTo(Window(), row.position);
    SetOutputs(Window(), kOld);
    ASSERT_TRUE(Window().Activate());
    Window().FocusOn(key.from);
    ASSERT_EQ(Window().Focus(), key.from);

    // The plain Tab after the key is the marker: once focus reaches the stop after key.focus, both
    // keys were handled in order. For EnterOnButton focus stays on berechnen, so the Tab must land
    // on Edit5.
    PressKey(key.key, key.modifiers);
    PressKey(VK_TAB);
    const std::string next = NextInTabOrder(key.focus);
    EXPECT_TRUE(Await([&] { return Window().Focus() == next; }, kReaction))
        << "focus in " << Window().Focus() << ", not " << next << " after " << key.focus;
    // Only the first output is compared: row.times[0] if the key ran the command, the placeholder
    // otherwise.
    EXPECT_EQ(OutputsOf(Window()).at(0), key.runs ? row.times.at(0) : kOld.at(0));
    // No box may be left open and the window must still be shown, so a key that opened a box or
    // hid the window fails here.
    EXPECT_TRUE(OpenBoxes(Window().Main()).empty());
    EXPECT_NE(IsWindowVisible(Window().Main()), FALSE);
}

// The third argument names each instance after its table row.
INSTANTIATE_TEST_SUITE_P(Table, Keys, ::testing::ValuesIn(kKeyCases),
                         [](const ::testing::TestParamInfo<KeyCase>& info) {
                             return std::string(info.param.name);
                         });

using Focus = WindowSuite;

// The selection of an edit control, as start and end.
std::pair<int, int> Selection(HWND edit) {
    // EM_GETSEL packs the start in the low word and the end in the high word.
    const auto packed = static_cast<DWORD>(Send(edit, EM_GETSEL));
    return {LOWORD(packed), HIWORD(packed)};
}

TEST_F(Focus, KeyboardEntrySelectsTheWholeText) {
    SetText(Window().Control("Edit5"), L"getippt");
    SetText(Window().Control("Edit1"), L"10");
    ASSERT_TRUE(Window().Activate());
    Window().FocusOn("Edit4");
    // Tab from Edit4 lands on the button and Right moves on to Edit5, as in the RightOnButton row;
    // "getippt" has seven characters, so (0, 7) is the whole text.
    PressKey(VK_TAB);
    PressKey(VK_RIGHT);
    ASSERT_TRUE(Await([] { return Window().Focus() == "Edit5"; }, kReaction)) << Window().Focus();
    EXPECT_EQ(Selection(Window().Control("Edit5")), std::make_pair(0, 7));
    // Shift+Tab into a field selects too.
    Window().FocusOn("Edit2");
    PressKey(VK_TAB, kShift);
    ASSERT_TRUE(Await([] { return Window().Focus() == "Edit1"; }, kReaction)) << Window().Focus();
    // Edit1 holds "10", so the whole text is (0, 2).
    EXPECT_EQ(Selection(Window().Control("Edit1")), std::make_pair(0, 2));
}

TEST_F(Focus, MouseEntrySelectsNothing) {
    const HWND field = Window().Control("Edit6");
    SetText(field, L"geklickt");
    ASSERT_TRUE(Window().Activate());
    Window().FocusOn("Edit1");
    // Focus given by the mouse leaves a caret only, so start and end must be equal.
    ClickInto(field);
    ASSERT_TRUE(Await([] { return Window().Focus() == "Edit6"; }, kReaction)) << Window().Focus();
    const auto [start, end] = Selection(field);
    EXPECT_EQ(start, end);
}

// Typing into an output field is allowed; the next calculation replaces it.
TEST_F(Focus, TypedOutputIsReplacedByTheNextCalculation) {
    const testing::PredictionCase& row = testing::kPredictionCases.front();
    Fill(Window(), InputsOf(row));
    DragSliderTo(Window(), row.position);
    const HWND field = Window().Control("Edit5");
    SetText(field, L"");
    for (const wchar_t typed : std::wstring_view(L"x1")) {
        // WM_CHAR is posted into the field's queue as typing would be; AwaitPosted then waits
        // until both characters are handled.
        PostMessageW(field, WM_CHAR, typed, 1);
    }
    AwaitPosted(field);
    EXPECT_EQ(Utf8(TextOf(field)), "x1");
    // The inputs are valid, so no box may open, and the run overwrites the typed text.
    ASSERT_FALSE(Calculate(Window()).box);
    EXPECT_EQ(Utf8(TextOf(field)), row.times.at(0));
}

}  // namespace
}  // namespace kadenzor::windows
