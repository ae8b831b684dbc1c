// Every component where the window's description puts it, at the DPI of the
// Wine prefix the test runs in (KADENZOR_EXPECTED_DPI, 96 if unset): places,
// sizes and fonts scale by the window font's new text height over 13, and
// the window's outer size does not.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <windows.h>

#include "tests/windows/messages.h"
#include "tests/windows/running_window.h"
#include "tests/windows/wide.h"

namespace kadenzor::windows {
namespace {

// Holds the screen's device context for measuring text and releases it on destruction; copies and
// moves are deleted so it is released exactly once.
class ScreenDc {
public:
    ScreenDc() : dc_(GetDC(nullptr)) {}
    ScreenDc(const ScreenDc&) = delete;
    ScreenDc& operator=(const ScreenDc&) = delete;
    ScreenDc(ScreenDc&&) = delete;
    ScreenDc& operator=(ScreenDc&&) = delete;
    ~ScreenDc() { ReleaseDC(nullptr, dc_); }

    // The size of text in the layout's face at height (pixels, negative:
    // without the internal leading).
    SIZE Measure(std::wstring_view text, int height, bool bold) const {
        // The font is selected only for the measurement, and the old object is restored before the
        // font is deleted, since GDI must not delete a font still selected.
        const HFONT font =
            CreateFontW(height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                        DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                        DEFAULT_PITCH, Wide(form::kFontFace).c_str());
        const HGDIOBJ old = SelectObject(dc_, font);
        SIZE size{};
        GetTextExtentPoint32W(dc_, text.data(), static_cast<int>(text.size()), &size);
        SelectObject(dc_, old);
        DeleteObject(font);
        return size;
    }

private:
    HDC dc_;
};

int ExpectedDpi() {
    const char* dpi = std::getenv("KADENZOR_EXPECTED_DPI");
    // atoi gives 0 for text that is not a number, which then fails the DPI assertion.
    return dpi == nullptr ? 96 : std::atoi(dpi);
}

RECT ClientRectOf(HWND control, HWND main) {
    RECT rect{};
    GetWindowRect(control, &rect);
    // The RECT is read as two POINTs, so both corners move from screen coordinates into main's
    // client area.
    MapWindowPoints(nullptr, main, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

const wchar_t* ClassFor(form::Kind kind) {
    switch (kind) {
        case form::Kind::Label:
            return L"STATIC";
        case form::Kind::Edit:
            return L"EDIT";
        case form::Kind::Button:
            return L"BUTTON";
        case form::Kind::ScrollBar:
            return L"SCROLLBAR";
    }
    // Reached only for a Kind outside the four cases; the empty class then matches no control.
    return L"";
}

TEST(Layout, EveryComponentWhereTheDescriptionSays) {
    const int dpi = ExpectedDpi();
    // The prefix must report the expected DPI before anything is measured, or every scaled value
    // below is off.
    ASSERT_EQ(static_cast<int>(GetDpiForSystem()), dpi) << "the Wine prefix's LogPixels";
    const ScreenDc screen;
    // Height -11 at 96 dpi is scaled by MulDiv: at 120 dpi it is -MulDiv(11, 120, 96) = -14, since
    // 13.75 rounds up. The negative height leaves out internal leading, and the cy of "0" is taken
    // as the window font's text height.
    const int textHeight = screen.Measure(L"0", -MulDiv(11, dpi, 96), false).cy;
    if (dpi == 96) {
        ASSERT_EQ(textHeight, form::kWindow.textHeight) << "MS Sans Serif in the prefix";
    }
    // Scaling applies only when the DPI differs and the text height really changed; at 96 dpi the
    // height was asserted to equal the description's.
    const bool scaled = dpi != 96 && textHeight != form::kWindow.textHeight;
    // With a description text height of 13 and a measured 16, a place of 26 becomes MulDiv(26, 16,
    // 13) = 32.
    const auto scale = [&](int value) {
        return scaled ? MulDiv(value, textHeight, form::kWindow.textHeight) : value;
    };
    std::printf("%d dpi: the window font's text height is %d\n", dpi, textHeight);

    const RunningWindow window;
    RECT outer{};
    GetWindowRect(window.Main(), &outer);
    // The outer size is compared unscaled: the window does not grow with the DPI.
    EXPECT_EQ(outer.right - outer.left, form::kWindow.outer.width);
    EXPECT_EQ(outer.bottom - outer.top, form::kWindow.outer.height);

    for (std::size_t i = 0; i < form::kComponents.size(); ++i) {
        const form::Component& component = form::kComponents.at(i);
        SCOPED_TRACE(std::string(component.name));
        // Control(i) takes the component by its index in kComponents, the order this loop walks.
        const HWND control = window.Control(i);
        std::array<wchar_t, 32> name{};
        GetClassNameW(control, name.data(), static_cast<int>(name.size()));
        // Compared without regard to case, since the class name may come back in either case.
        EXPECT_EQ(_wcsicmp(name.data(), ClassFor(component.kind)), 0) << Utf8(name.data());
        EXPECT_EQ(Utf8(TextOf(control)), component.caption);
        const LONG_PTR style = GetWindowLongPtrW(control, GWL_STYLE);
        // A negative tabOrder means the component must not be a tab stop.
        EXPECT_EQ((style & WS_TABSTOP) != 0, component.tabOrder >= 0);
        EXPECT_NE(style & WS_VISIBLE, 0);

        const RECT rect = ClientRectOf(control, window.Main());
        EXPECT_EQ(rect.left, scale(component.place.left));
        EXPECT_EQ(rect.top, scale(component.place.top));
        if (component.kind == form::Kind::Label) {
            // A label takes its caption's size in its own font.
            const SIZE caption = screen.Measure(
                Wide(component.caption), scale(component.font->height), component.font->bold);
            // A label is measured against its caption, not the description's width and height.
            EXPECT_EQ(rect.right - rect.left, caption.cx);
            EXPECT_EQ(rect.bottom - rect.top, caption.cy);
            // Left-aligned static, wrapping or not.
            EXPECT_TRUE((style & SS_TYPEMASK) == SS_LEFT ||
                        (style & SS_TYPEMASK) == SS_LEFTNOWORDWRAP);
        } else {
            EXPECT_EQ(rect.right - rect.left, scale(component.place.width));
            EXPECT_EQ(rect.bottom - rect.top, scale(component.place.height));
        }
        if (component.kind == form::Kind::Edit) {
            // An edit must be single-line, writable and show its text.
            EXPECT_EQ(style & (ES_MULTILINE | ES_READONLY | ES_PASSWORD), 0);
        } else if (component.kind == form::Kind::Button) {
            EXPECT_EQ(style & BS_TYPEMASK, BS_PUSHBUTTON);
        } else if (component.kind == form::Kind::ScrollBar) {
            // No SBS_VERT means a horizontal bar, as the slider is.
            EXPECT_EQ(style & SBS_VERT, 0);
        }
    }
}

}  // namespace
}  // namespace kadenzor::windows
