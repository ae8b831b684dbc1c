/*
 * Builds the window's GDI fonts for one DPI: the window font first, whose measured text height
 * sets the layout Scale, then the four component fonts sized through that scale. For maps a layout
 * font back to its built HFONT by matching height and boldness.
 */
#include "win/fonts.h"

#include "win/system_error.h"
#include "win/text.h"

namespace kadenzor::win {
namespace {

// The order here matches own_, so index i names the same font in both.
constexpr std::array<form::Font, 4> kOwnFonts = {form::kFontA, form::kFontB, form::kFontC,
                                                 form::kFontD};

HFONT Make(int height, bool bold) {
    // Converted once, on the first call, and kept for every later set.
    static const std::wstring face = Utf16(form::kFontFace);
    HFONT font = CreateFontW(height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                             DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                             DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face.c_str());
    if (font == nullptr) {
        ThrowLastError("CreateFontW");
    }
    return font;
}

// The height of "0" in font, as the layout's text height is measured.
int TextHeight(HFONT font) {
    HDC screen = GetDC(nullptr);
    // The screen DC gets its previous font back before release, so it is returned as found.
    HGDIOBJ before = SelectObject(screen, font);
    SIZE size{};
    GetTextExtentPoint32W(screen, L"0", 1, &size);
    SelectObject(screen, before);
    ReleaseDC(nullptr, screen);
    return size.cy;
}

}  // namespace

FontSet::FontSet(int dpi)
    : window_(Make(WindowFontHeight(dpi), form::kWindowFont.bold)),
      scale_(win::LayoutScale(dpi, TextHeight(window_.get()))) {
    for (std::size_t i = 0; i < kOwnFonts.size(); ++i) {
        own_.at(i).reset(Make(scale_(kOwnFonts.at(i).height), kOwnFonts.at(i).bold));
    }
}

HFONT FontSet::For(const std::optional<form::Font>& font) const {
    if (!font) {
        return window_.get();
    }
    for (std::size_t i = 0; i < kOwnFonts.size(); ++i) {
        if (kOwnFonts.at(i).height == font->height && kOwnFonts.at(i).bold == font->bold) {
            return own_.at(i).get();
        }
    }
    // A font that matches none of the four falls back to the window font.
    return window_.get();
}

}  // namespace kadenzor::win
