/*
 * Checks the window layer's rules without creating a window. These are the UTF conversions, how a
 * scroll request moves the slider, the font and layout scaling per dpi, the choice of decimal
 * separator, and the error box's text and title.
 */
#include <gtest/gtest.h>

#include <string>

#include "win/decimal_separator.h"
#include "win/dpi.h"
#include "win/error_box.h"
#include "win/slider.h"
#include "win/text.h"

namespace kadenzor::win {
namespace {

TEST(Text, RoundTripsEveryPlaneAndAnswersALoneSurrogateWithReplacement) {
    // A letter beyond ASCII, a character outside the BMP (a surrogate pair) and a direction
    // control, all of which must survive the round trip.
    const std::wstring text = L"Zeit \u00fc \U0001F3C3 \u202e";
    EXPECT_EQ(Utf16(Utf8(text)), text);
    // A lone high surrogate before "5" becomes EF BF BD, the UTF-8 of U+FFFD; the next line checks
    // a lone low surrogate at the end.
    EXPECT_EQ(Utf8(std::wstring(1, wchar_t{0xD83C}) + L"5"),
              "\xEF\xBF\xBD"
              "5");
    EXPECT_EQ(Utf8(L"1" + std::wstring(1, wchar_t{0xDF03})), "1\xEF\xBF\xBD");
}

TEST(Slider, AnswersEachRequestWithinItsRange) {
    struct Case {
        int from;
        WPARAM request;
        int to;
    };
    // The range is 0 to 50. Line and page steps both move by one and stop at the ends. Thumb
    // requests take the high word: 60 clamps to 50 and 0xFFFF ends at 0. SB_ENDSCROLL leaves the
    // position.
    const Case cases[] = {
        {25, SB_LINELEFT, 24},
        {25, SB_LINERIGHT, 26},
        {25, SB_PAGELEFT, 24},
        {25, SB_PAGERIGHT, 26},
        {0, SB_LINELEFT, 0},
        {50, SB_PAGERIGHT, 50},
        {25, MAKEWPARAM(SB_THUMBTRACK, 7), 7},
        {25, MAKEWPARAM(SB_THUMBPOSITION, 44), 44},
        {25, MAKEWPARAM(SB_THUMBTRACK, 60), 50},
        {25, MAKEWPARAM(SB_THUMBTRACK, 0xFFFF), 0},
        {25, SB_LEFT, 0},
        {25, SB_RIGHT, 50},
        {31, SB_ENDSCROLL, 31},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SlidTo(c.from, c.request), c.to) << c.from << " request " << c.request;
    }
}

// The window font as the system scales it, and the layout by the ratio of
// the text heights measured then; at 96 dpi nothing changes.
TEST(Scaling, FollowsTheTextHeightAtOtherResolutions) {
    // Negative heights in LOGFONT terms: -11 at 96 dpi scaled and rounded, e.g. -11 × 120 / 96 =
    // -13.75 gives -14, and -16.5 at 144 gives -17.
    EXPECT_EQ(WindowFontHeight(96), -11);
    EXPECT_EQ(WindowFontHeight(120), -14);
    EXPECT_EQ(WindowFontHeight(144), -17);
    EXPECT_EQ(WindowFontHeight(192), -22);
    // The layout scales by the text height over 13 and not by dpi. At 96 dpi it is the identity
    // whatever the height; at 144 with height 20, 312 × 20 / 13 = 480, -13 gives -20, and 21 gives
    // 32.3, rounded to 32.
    EXPECT_EQ(LayoutScale(96, 15)(752), 752);
    EXPECT_EQ(LayoutScale(120, 13)(752), 752);
    const Scale scale = LayoutScale(144, 20);
    EXPECT_EQ(scale(312), 480);
    EXPECT_EQ(scale(-13), -20);
    EXPECT_EQ(scale(21), 32);
}

TEST(DecimalSeparator, IsTheSettingIfOneCharacterElseAPoint) {
    // One character is kept even when it needs a surrogate pair; empty, two characters or a lone
    // surrogate fall back to ".".
    EXPECT_EQ(SeparatorOf(L","), ",");
    EXPECT_EQ(SeparatorOf(L"\u066B"), "\u066B");
    EXPECT_EQ(SeparatorOf(L"\U0001D7CE"), "\U0001D7CE");
    EXPECT_EQ(SeparatorOf(L""), ".");
    EXPECT_EQ(SeparatorOf(L",,"), ".");
    EXPECT_EQ(SeparatorOf(std::wstring(1, wchar_t{0xD835})), ".");
    EXPECT_TRUE(AnnouncesRegionalSettings(L"intl"));
    EXPECT_FALSE(AnnouncesRegionalSettings(L"Policy"));
    EXPECT_FALSE(AnnouncesRegionalSettings(nullptr));
}

TEST(ErrorBox, TextHasTheFullStopRuleAndKeepsTheEndsOfALongOne) {
    // A full stop is added unless the text already ends with one, so "Was?" still gets one; empty
    // text stays empty.
    EXPECT_EQ(BoxText("Gleitkommaüberlauf"), L"Gleitkommaüberlauf.");
    EXPECT_EQ(BoxText("'1,' ist kein gültiger Gleitkommawert."),
              L"'1,' ist kein gültiger Gleitkommawert.");
    EXPECT_EQ(BoxText("Was?"), L"Was?.");
    EXPECT_EQ(BoxText(""), L"");

    // A pair that the cut would split stays whole on its side.
    std::string quoted = "'";
    // Each character is two UTF-16 units, so the message is over twice the limit. The result must
    // fit in the limit plus one and hold an ellipsis. Its round trip must not change it, and both
    // its ends must stay.
    for (std::size_t i = 0; i < kBoxTextLimit; ++i) {
        quoted += "\U0001F3C3";
    }
    const std::wstring text = BoxText(quoted + "' ist kein gültiger Gleitkommawert");
    ASSERT_LE(text.size(), kBoxTextLimit + 1);
    const std::size_t cut = text.find(L'\u2026');
    ASSERT_NE(cut, std::wstring::npos);
    EXPECT_EQ(Utf16(Utf8(text)), text) << "no lone surrogate";
    EXPECT_EQ(text.front(), L'\'');
    EXPECT_TRUE(text.ends_with(L"' ist kein gültiger Gleitkommawert."));
}

TEST(ErrorBox, TitleIsTheProgramsFileName) {
    // This program's own name, cut before its first dot, its first letter kept.
    EXPECT_EQ(ProgramTitle(), L"win_rules_tests");
}

}  // namespace
}  // namespace kadenzor::win
