#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <windows.h>

#include "core/exceptions.h"
#include "form/layout.h"
#include "win/control_ids.h"
#include "win/controls.h"
#include "win/controls_view.h"
#include "win/form1_window.h"
#include "win/text.h"

// The window made in this program, at the prefix's 96 dpi: where each
// component sits, how it scales when the window moves to a screen of
// another resolution, and the fields' door.
namespace kadenzor::win {
namespace {

class Window : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterForm1Class(GetModuleHandleW(nullptr)); }
    void SetUp() override { window_ = CreateForm1(GetModuleHandleW(nullptr)); }
    void TearDown() override { DestroyWindow(window_); }

    [[nodiscard]] HWND Control(const char* name) const {
        return ControlOf(window_, *form::Find(name));
    }
    [[nodiscard]] RECT Place(const char* name) const {
        RECT place{};
        GetWindowRect(Control(name), &place);
        MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&place), 2);
        return place;
    }

    HWND window_ = nullptr;
};

std::wstring ClassOf(HWND control) {
    wchar_t name[32] = {};
    GetClassNameW(control, name, 32);
    return name;
}

LOGFONTW FontOf(HWND control) {
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof font,
               &font);
    return font;
}

// The height of "0" in MS Sans Serif of that height, as the system draws it.
int TextHeight(int fontHeight) {
    HFONT font = CreateFontW(fontHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                             0, 0, 0, 0, L"MS Sans Serif");
    HDC screen = GetDC(nullptr);
    HGDIOBJ before = SelectObject(screen, font);
    SIZE size{};
    GetTextExtentPoint32W(screen, L"0", 1, &size);
    SelectObject(screen, before);
    ReleaseDC(nullptr, screen);
    DeleteObject(font);
    return size.cy;
}

TEST_F(Window, EveryComponentSitsWhereTheLayoutSays) {
    RECT outer{};
    GetWindowRect(window_, &outer);
    EXPECT_EQ(outer.left, form::kWindow.outer.left);
    EXPECT_EQ(outer.top, form::kWindow.outer.top);
    EXPECT_EQ(outer.right - outer.left, form::kWindow.outer.width);
    EXPECT_EQ(outer.bottom - outer.top, form::kWindow.outer.height);

    const wchar_t* classes[] = {L"Static", L"Edit", L"Button", L"ScrollBar"};
    for (const form::Component& component : form::kComponents) {
        SCOPED_TRACE(std::string(component.name));
        HWND control = ControlOf(window_, component);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(GetDlgCtrlID(control), ControlId(IndexOf(component)));
        EXPECT_EQ(_wcsicmp(ClassOf(control).c_str(), classes[static_cast<int>(component.kind)]), 0);
        const RECT place = Place(std::string(component.name).c_str());
        EXPECT_EQ(place.left, component.place.left);
        EXPECT_EQ(place.top, component.place.top);
        // A scroll bar has no text, and keeps no font.
        if (component.kind != form::Kind::ScrollBar) {
            const LOGFONTW font = FontOf(control);
            EXPECT_STREQ(font.lfFaceName, L"MS Sans Serif");
            EXPECT_EQ(font.lfHeight, component.font.value_or(form::kWindowFont).height);
            EXPECT_EQ(font.lfWeight >= FW_BOLD, component.font.value_or(form::kWindowFont).bold);
        }
        const bool tabStop = (GetWindowLongW(control, GWL_STYLE) & WS_TABSTOP) != 0;
        EXPECT_EQ(tabStop, component.tabOrder >= 0);
        if (component.kind == form::Kind::Label) {
            // Its caption's own size; with the fonts it was stored for, the stored one.
            EXPECT_EQ(TextOf(control), Utf16(component.caption));
            EXPECT_GT(place.right - place.left, 0);
        } else {
            EXPECT_EQ(place.right - place.left, component.place.width);
            EXPECT_EQ(place.bottom - place.top, component.place.height);
        }
    }
}

// Screen readers name a field by the label just before it in z-order; Tab
// follows the z-order of the tab stops.
TEST_F(Window, ZOrderIsTheTabOrderEachFieldAfterItsLabel) {
    const auto order = form::TabOrder();
    std::size_t next = 0;
    for (HWND control = GetWindow(window_, GW_CHILD); control != nullptr;
         control = GetWindow(control, GW_HWNDNEXT)) {
        const form::Component& component =
            form::kComponents.at(*ComponentIndex(GetDlgCtrlID(control)));
        if (component.tabOrder < 0) {
            continue;
        }
        ASSERT_LT(next, order.size());
        EXPECT_EQ(component.name, order.at(next)->name);
        ++next;
        const auto first =
            std::find_if(form::kComponents.begin(), form::kComponents.end(),
                         [&](const form::Component& c) { return c.labelFor == component.name; });
        if (first != form::kComponents.end()) {
            const form::Component& before = form::kComponents.at(
                *ComponentIndex(GetDlgCtrlID(GetWindow(control, GW_HWNDPREV))));
            EXPECT_EQ(before.name, first->name) << component.name;
        }
    }
    EXPECT_EQ(next, order.size());
}

// On a screen of another resolution the window font scales by it, and the
// rest by the ratio of the text heights; back at 96 dpi all is as stored.
TEST_F(Window, ScalesOnAMoveToAnotherResolution) {
    for (const int dpi : {144, 96}) {
        SCOPED_TRACE(dpi);
        RECT suggested{100, 50, 100 + 900, 50 + 700};
        SendMessageW(window_, WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                     reinterpret_cast<LPARAM>(&suggested));
        const int fontHeight = MulDiv(form::kWindowFont.height, dpi, 96);
        const int textHeight = dpi == 96 ? 13 : TextHeight(fontHeight);
        RECT outer{};
        GetWindowRect(window_, &outer);
        EXPECT_EQ(outer.right - outer.left, 900);
        const RECT edit = Place("Edit1");
        EXPECT_EQ(edit.left + 0, MulDiv(152, textHeight, 13));
        EXPECT_EQ(edit.bottom - edit.top, MulDiv(21, textHeight, 13));
        EXPECT_EQ(FontOf(Control("Edit1")).lfHeight, fontHeight);
        EXPECT_EQ(FontOf(Control("berechnen")).lfHeight, MulDiv(-13, textHeight, 13));
    }
}

void PutOnClipboard(const std::wstring& text) {
    OpenClipboard(nullptr);
    EmptyClipboard();
    HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    std::copy_n(text.c_str(), text.size() + 1, static_cast<wchar_t*>(GlobalLock(data)));
    GlobalUnlock(data);
    SetClipboardData(CF_UNICODETEXT, data);
    CloseClipboard();
}

// The shortest text refused, and 10 MB, through every door, at once; the
// field and the others keep their texts.
TEST_F(Window, FieldRefusesEveryWayToMakeItLongerThanTheLimit) {
    const struct {
        const char* way;
        std::function<void(HWND, const std::wstring&)> edit;
    } ways[] = {
        {"WM_SETTEXT",
         [](HWND field, const std::wstring& text) {
             SendMessageW(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
         }},
        {"EM_REPLACESEL",
         [](HWND field, const std::wstring& text) {
             SendMessageW(field, EM_SETSEL, 0, 0);
             SendMessageW(field, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
         }},
        {"WM_PASTE", [](HWND field, const std::wstring&) { SendMessageW(field, WM_PASTE, 0, 0); }},
        {"Ctrl+V", [](HWND field, const std::wstring&) { SendMessageW(field, WM_CHAR, 0x16, 0); }},
    };
    for (const std::size_t length :
         {std::size_t{form::kFieldLengthLimit} + 1, std::size_t{5} << 20}) {
        const std::wstring text(length, L'7');
        PutOnClipboard(text);
        for (const auto& way : ways) {
            SCOPED_TRACE(std::string(way.way) + ", " + std::to_string(length));
            // A fresh window: a refusal leaves its box waiting to open.
            TearDown();
            SetUp();
            SetWindowTextW(Control("Edit2"), L"1");
            SetWindowTextW(Control("Edit3"), L"45");
            const DWORD start = GetTickCount();
            way.edit(Control("Edit2"), text);
            EXPECT_LT(GetTickCount() - start, 100U);
            EXPECT_EQ(TextOf(Control("Edit2")), L"1");
            EXPECT_EQ(TextOf(Control("Edit3")), L"45");
            // Nothing more while that box is open.
            SetWindowTextW(Control("Edit3"), L"5");
            EXPECT_EQ(TextOf(Control("Edit3")), L"45");
        }
    }
}

// A failure at start-up reaches the error box as the program's own
// exception, with the system's description: here the class made twice.
TEST_F(Window, AFailedStartUpCallLeavesWithTheSystemsDescription) {
    try {
        RegisterForm1Class(GetModuleHandleW(nullptr));
        FAIL() << "the class was registered twice";
    } catch (const kadenzor::Exception& failure) {
        const std::string& message = failure.Message();
        EXPECT_TRUE(message.ends_with(" (RegisterClassExW)")) << message;
        EXPECT_GT(message.size(), std::string_view(" (RegisterClassExW)").size()) << message;
    }
}

// Windows announces a change of the regional settings to every window; the
// window reads its separator again then, not before. (Under Wine another
// program's change reaches no running program; one's own does.)
TEST_F(Window, ReadsTheDecimalSeparatorAgainWhenTheRegionalSettingsChange) {
    ASSERT_TRUE(SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, L"#"));
    SendMessageW(window_, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"));
    // A box here would be the test failing; it is closed, not waited for.
    std::atomic<bool> clicked = false;
    bool boxShown = false;
    std::wstring box;
    std::thread closer([&] {
        while (!clicked && !boxShown) {
            Sleep(50);
            if (HWND found = FindWindowW(L"#32770", nullptr)) {
                Sleep(100);
                box = TextOf(GetDlgItem(found, 0xFFFF));
                boxShown = true;
                PostMessageW(found, WM_COMMAND, IDOK, 0);
            }
        }
    });
    SetWindowTextW(Control("Edit1"), L"10#5");
    SetWindowTextW(Control("Edit2"), L"0");
    SetWindowTextW(Control("Edit3"), L"45");
    SetWindowTextW(Control("Edit4"), L"0");
    SendMessageW(Control("berechnen"), BM_CLICK, 0, 0);
    clicked = true;
    closer.join();
    const std::wstring marathon = TextOf(Control("Edit10"));
    // The user's own setting goes, the locale's comes back.
    RegDeleteKeyValueW(HKEY_CURRENT_USER, L"Control Panel\\International", L"sDecimal");
    EXPECT_FALSE(boxShown) << Utf8(box);
    EXPECT_EQ(marathon, L"3:23:52");
}

}  // namespace
}  // namespace kadenzor::win
