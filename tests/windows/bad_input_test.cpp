// Text that no field may take, through every way into a field: typing, a
// paste, WM_SETTEXT and EM_REPLACESEL from this other program, undo, and
// anything while the box is open. The field refuses it whole, with the box
// where a change is refused; the window answers within 100 ms afterwards,
// keeps running, and no other field changes.
//
// Wine limits what these tests can send. A message from another program
// that carries more than about 2 MB (a million UTF-16 characters) ends the
// receiving program under Wine 8, a plain EDIT window as much as
// Kadenzor's, so WM_SETTEXT and EM_REPLACESEL bring one character more than
// a field takes, not 10 MB; the clipboard carries 10 MB. And Wine's EDIT
// control takes a text in quadratic time (100,000 characters: 10 s), so no
// test fills a field to its limit.
#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>

#include "tests/shared_cases.h"
#include "tests/windows/click.h"
#include "tests/windows/driven_form.h"
#include "tests/windows/messages.h"
#include "tests/windows/user_input.h"
#include "tests/windows/wide.h"
#include "tests/windows/window_suite.h"

namespace kadenzor::windows {
namespace {

using std::chrono::milliseconds;

constexpr milliseconds kNoFreeze{100};
constexpr const char* kTooLong =
    "Die Eingabe wurde nicht übernommen: Ein Feld fasst höchstens 1.000.000 Zeichen.";
const std::size_t kTenMegabytes = 10 * 1024 * 1024;
const auto kOneTooMany = static_cast<std::size_t>(form::kFieldLengthLimit) + 1;

// The texts of all ten fields, Edit1 first.
std::array<std::string, 10> AllFields(const RunningWindow& window) {
    std::array<std::string, 10> texts;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        texts.at(i) = Utf8(TextOf(window.Control("Edit" + std::to_string(i + 1))));
    }
    return texts;
}

void PutOnClipboard(std::wstring_view text) {
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    auto* data = static_cast<wchar_t*>(GlobalLock(memory));
    text.copy(data, text.size());
    data[text.size()] = L'\0';
    GlobalUnlock(memory);
    ASSERT_NE(OpenClipboard(nullptr), FALSE);
    EmptyClipboard();
    SetClipboardData(CF_UNICODETEXT, memory);
    CloseClipboard();
}

void PlaceCaretAtTheEnd(HWND field) {
    const LRESULT length = Send(field, WM_GETTEXTLENGTH);
    Send(field, EM_SETSEL, static_cast<WPARAM>(length), length);
}

enum class Way { Paste, SetText, ReplaceSelection };

struct TooLong {
    const char* name;
    Way way;
    std::size_t length;
};

void PrintTo(const TooLong& row, std::ostream* os) { *os << row.name; }

void Bring(Way way, HWND field, const std::wstring& text) {
    switch (way) {
        case Way::Paste:
            PutOnClipboard(text);
            Send(field, WM_PASTE);
            break;
        case Way::SetText:
            SetText(field, text);
            break;
        case Way::ReplaceSelection:
            Send(field, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
            break;
    }
}

using TooLongTexts = WindowCases<TooLong>;

TEST_P(TooLongTexts, AreRefusedWithTheBox) {
    const RunningWindow& window = Window();
    Fill(window, {"2", "1", "30", "0"});
    SetOutputs(window, {"a", "b", "c", "d", "e", "f"});
    const HWND field = window.Control("Edit2");
    PlaceCaretAtTheEnd(field);
    const auto before = AllFields(window);

    Bring(GetParam().way, field, std::wstring(GetParam().length, L'3'));
    EXPECT_TRUE(Answers(window.Main(), kNoFreeze));
    const std::optional<ErrorBox> box = AwaitBox(window.Main(), [] { return false; });
    ASSERT_TRUE(box) << "no box for the refused change";
    EXPECT_EQ(box->text, kTooLong);
    EXPECT_EQ(box->caption, "Kadenzor");
    ASSERT_TRUE(PressOk(*box));
    EXPECT_TRUE(window.Running());
    EXPECT_EQ(AllFields(window), before);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, TooLongTexts,
    ::testing::Values(TooLong{"Paste", Way::Paste, kTenMegabytes},
                      TooLong{"SetText", Way::SetText, kOneTooMany},
                      TooLong{"ReplaceSelection", Way::ReplaceSelection, kOneTooMany}),
    [](const ::testing::TestParamInfo<TooLong>& info) { return std::string(info.param.name); });

using BadInput = WindowSuite;

// What is typed is the field's text as it stands; typing stops at the limit
// that every field has.
TEST_F(BadInput, TypedTextIsReadAsItStands) {
    const RunningWindow& window = Window();
    const HWND field = window.Control("Edit3");
    Fill(window, {"10", "0", "", "0"});
    for (const wchar_t typed : std::wstring_view(L"4x")) {
        PostMessageW(field, WM_CHAR, typed, 1);
    }
    AwaitPosted(field);
    const Outcome outcome = Calculate(window);
    ASSERT_TRUE(outcome.box);
    EXPECT_EQ(outcome.box->text, "'4x' ist kein gültiger Gleitkommawert.");

    EXPECT_EQ(InputsOf(window), (Inputs{"10", "0", "4x", "0"}));
    for (int number = 1; number <= 10; ++number) {
        EXPECT_EQ(Send(window.Control("Edit" + std::to_string(number)), EM_GETLIMITTEXT),
                  form::kFieldLengthLimit)
            << number;
    }
}

// Undo takes back the last change the field took; a refused one is none.
TEST_F(BadInput, UndoTakesBackTheLastChangeTaken) {
    const RunningWindow& window = Window();
    const testing::PredictionCase& row = PredictionFor("21,0975");
    Fill(window, {"2", row.inputs[1], row.inputs[2], row.inputs[3]});
    DragSliderTo(window, row.position);
    const HWND field = window.Control("Edit1");
    PlaceCaretAtTheEnd(field);
    PutOnClipboard(L"1,0975");
    Send(field, WM_PASTE);
    ASSERT_EQ(Utf8(TextOf(field)), row.inputs[0]);

    SetText(field, std::wstring(kOneTooMany, L'9'));
    const std::optional<ErrorBox> box = AwaitBox(window.Main(), [] { return false; });
    ASSERT_TRUE(box);
    ASSERT_TRUE(PressOk(*box));
    const auto others = AllFields(window);

    Send(field, EM_UNDO);
    EXPECT_EQ(Utf8(TextOf(field)), "2");
    Send(field, WM_UNDO);
    EXPECT_EQ(Utf8(TextOf(field)), row.inputs[0]);
    EXPECT_TRUE(Answers(window.Main(), kNoFreeze));
    auto after = AllFields(window);
    EXPECT_EQ(after, others);
    ASSERT_FALSE(Calculate(window).box);
    EXPECT_EQ(OutputsOf(window).at(0), row.times.at(0));
}

// While the box is open the window takes nothing: no text, no paste, no
// undo, no typing and no click, and it opens no second box.
TEST_F(BadInput, NothingWhileTheBoxIsOpen) {
    const RunningWindow& window = Window();
    Fill(window, {"", "5", "6", "7"});
    const HWND field = window.Control("Edit2");
    const auto before = AllFields(window);
    ASSERT_TRUE(window.Activate());
    const Click click(window.Control("berechnen"));
    const std::optional<ErrorBox> box = AwaitBox(window.Main(), [&] { return click.Ended(); });
    ASSERT_TRUE(box);

    SetText(field, L"8");
    PutOnClipboard(L"9");
    Send(field, WM_PASTE);
    Send(field, EM_UNDO);
    PostMessageW(field, WM_CHAR, L'4', 1);
    PressKey('4');
    PostMessageW(window.Control("berechnen"), BM_CLICK, 0, 0);
    AwaitPosted(window.Control("Edit10"));
    EXPECT_TRUE(Answers(window.Main(), kNoFreeze));
    EXPECT_EQ(OpenBoxes(window.Main()).size(), 1U);
    EXPECT_EQ(AllFields(window), before);

    ASSERT_TRUE(PressOk(*box));
    EXPECT_TRUE(click.AwaitEnd(kAnswerTime));
    EXPECT_TRUE(OpenBoxes(window.Main()).empty());
    EXPECT_EQ(AllFields(window), before);
}

}  // namespace
}  // namespace kadenzor::windows
