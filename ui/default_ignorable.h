#pragma once

#include <algorithm>
#include <array>

// Written by scripts/default_ignorable.py from Unicode 15.0.0; run it again
// rather than editing this table.
namespace kadenzor {

struct CodeRange {
    char32_t first;
    char32_t last;
};

// One range a line, as the script writes them.
// clang-format off
inline constexpr std::array kDefaultIgnorable = {
    CodeRange{0xAD, 0xAD},
    CodeRange{0x34F, 0x34F},
    CodeRange{0x61C, 0x61C},
    CodeRange{0x115F, 0x1160},
    CodeRange{0x17B4, 0x17B5},
    CodeRange{0x180B, 0x180F},
    CodeRange{0x200B, 0x200F},
    CodeRange{0x202A, 0x202E},
    CodeRange{0x2060, 0x206F},
    CodeRange{0x3164, 0x3164},
    CodeRange{0xFE00, 0xFE0F},
    CodeRange{0xFEFF, 0xFEFF},
    CodeRange{0xFFA0, 0xFFA0},
    CodeRange{0xFFF0, 0xFFF8},
    CodeRange{0x1BCA0, 0x1BCA3},
    CodeRange{0x1D173, 0x1D17A},
    CodeRange{0xE0000, 0xE0FFF},
};
// clang-format on

// Whether Unicode calls c Default_Ignorable_Code_Point.
inline bool IsDefaultIgnorable(char32_t c) {
    const auto* after = std::ranges::upper_bound(kDefaultIgnorable, c, {}, &CodeRange::first);
    return after != kDefaultIgnorable.begin() && c <= std::prev(after)->last;
}

}  // namespace kadenzor
