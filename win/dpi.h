#pragma once

// The layout is stored for 96 pixels per inch and a text height of 13 (of
// "0" in the window font). On another screen the window font is scaled by
// the resolutions' ratio; if its text height then differs from 13, every
// component's place, size and own font scale by the ratio of the new text
// height to 13. The window's outer size does not scale.
namespace kadenzor::win {

// The window font's height (negative: characters without leading) at dpi.
int WindowFontHeight(int dpi);

// A ratio that scales the stored places, sizes and component fonts,
// rounding as MulDiv does (half away from zero).
struct Scale {
    int numerator = 1;
    int denominator = 1;
    [[nodiscard]] int operator()(int value) const;
};

// The scale for a screen of dpi on which the scaled window font's "0" is
// textHeight high; 1 at 96 dpi, whatever the font.
Scale LayoutScale(int dpi, int textHeight);

}  // namespace kadenzor::win
