#pragma once

#include <array>
#include <memory>
#include <optional>
#include <type_traits>
#include <windows.h>

#include "form/layout.h"
#include "win/dpi.h"

// The window's fonts for one screen resolution: the window font and the
// components' own, made by the scaling rule (win/dpi.h).
namespace kadenzor::win {

class FontSet {
public:
    explicit FontSet(int dpi);

    // The font of a component whose layout font is font (none: the window's).
    [[nodiscard]] HFONT For(const std::optional<form::Font>& font) const;
    // How this resolution scales the stored places and sizes.
    [[nodiscard]] const Scale& LayoutScale() const { return scale_; }

private:
    struct Deleter {
        void operator()(HFONT font) const { DeleteObject(font); }
    };
    using Font = std::unique_ptr<std::remove_pointer_t<HFONT>, Deleter>;

    Font window_;
    Scale scale_;
    // The components' own fonts: A, B, C and D of the layout.
    std::array<Font, 4> own_;
};

}  // namespace kadenzor::win
