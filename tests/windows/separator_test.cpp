// The decimal separator from the user's regional settings. ctest runs this
// in Wine prefixes started under a German and an English locale, and says
// which separator that locale writes numbers with
// (KADENZOR_EXPECTED_SEPARATOR).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/shared_cases.h"
#include "tests/windows/driven_form.h"
#include "tests/windows/messages.h"
#include "tests/windows/wide.h"

namespace kadenzor::windows {
namespace {

const testing::PredictionCase& HalfMarathonRow() { return PredictionFor("21,0975"); }

// The distance of HalfMarathonRow() written with separator, blanks around.
std::string Distance(char separator) { return std::string(" 21") + separator + "0975 "; }

// The window reads a distance written with accepted as that number and one
// written with the other separator as no number.
void ExpectSeparator(const RunningWindow& window, char accepted) {
    const testing::PredictionCase& row = HalfMarathonRow();
    Fill(window, {Distance(accepted), row.inputs[1], row.inputs[2], row.inputs[3]});
    DragSliderTo(window, row.position);
    const Outcome taken = Calculate(window);
    EXPECT_FALSE(taken.box) << taken.box->text;
    EXPECT_EQ(OutputsOf(window).at(0), row.times.at(0));

    const std::string other = Distance(accepted == ',' ? '.' : ',');
    Fill(window, {other, row.inputs[1], row.inputs[2], row.inputs[3]});
    const Outcome refused = Calculate(window);
    ASSERT_TRUE(refused.box);
    EXPECT_EQ(refused.box->text, "'" + other + "' ist kein gültiger Gleitkommawert.");
}

char ExpectedSeparator() {
    const char* separator = std::getenv("KADENZOR_EXPECTED_SEPARATOR");
    return separator == nullptr ? ',' : separator[0];
}

std::wstring UserDecimal() {
    std::array<wchar_t, 8> setting{};
    GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, setting.data(),
                   static_cast<int>(setting.size()));
    return setting.data();
}

TEST(Separator, ComesFromTheUserLocale) {
    ASSERT_EQ(Utf8(UserDecimal()), std::string(1, ExpectedSeparator()))
        << "the locale Wine took from LC_ALL";
    const RunningWindow window;
    ExpectSeparator(window, ExpectedSeparator());
}

// The user's own setting, changed in the regional settings (the registry's
// sDecimal), is read at start: a setting of more than one character gives
// ".".
class RegionalSettings : public ::testing::Test {
protected:
    void SetUp() override { original_ = UserDecimal(); }
    void TearDown() override { Set(original_); }
    static void Set(const std::wstring& decimal) {
        ASSERT_NE(SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, decimal.c_str()), FALSE);
    }

private:
    std::wstring original_;
};

TEST_F(RegionalSettings, AreReadAtStart) {
    for (const auto& [setting, separator] :
         {std::pair{L",", ','}, std::pair{L".", '.'}, std::pair{L"ab", '.'}}) {
        Set(setting);
        SCOPED_TRACE(Utf8(setting));
        const RunningWindow window;
        ExpectSeparator(window, separator);
    }
}

// Read again when Windows announces a change of the regional settings. Wine
// gives a running program the setting it had at its start even after
// WM_SETTINGCHANGE, so a change made meanwhile cannot be seen here. What
// this shows: the announcement ("intl", and another area's) is handled at
// once, and the separator read again is the one the settings give, not the
// fallback ".".
TEST(Separator, IsReadAgainOnTheAnnouncement) {
    const RunningWindow window;
    for (const wchar_t* area : {L"intl", L"WindowMetrics"}) {
        Send(window.Main(), WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(area),
             std::chrono::milliseconds(100));
    }
    Send(window.Main(), WM_SETTINGCHANGE, 0, 0, std::chrono::milliseconds(100));
    ExpectSeparator(window, ExpectedSeparator());
}

}  // namespace
}  // namespace kadenzor::windows
