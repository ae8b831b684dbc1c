#!/usr/bin/env python3
"""Writes ui/default_ignorable.h: the code points that Unicode calls
Default_Ignorable_Code_Point (drawn as nothing when a font has no glyph for
them), as ranges, from the DerivedCoreProperties.txt of Debian's unicode-data
package. The error box needs only this one property, which QChar does not
offer; the table keeps it from linking ICU for it. With --check FILE it
recomputes the header and fails if FILE's table differs (a newer Unicode
with the same table passes: the version it names is left out of the
comparison).
"""
import re
import sys
from pathlib import Path

DATA = Path("/usr/share/unicode/DerivedCoreProperties.txt")
LINE = re.compile(r"^([0-9A-F]+)(?:\.\.([0-9A-F]+))?\s*;\s*Default_Ignorable_Code_Point\b")


def ranges(text):
    found = []
    for line in text.splitlines():
        match = LINE.match(line)
        if match:
            first = int(match.group(1), 16)
            last = int(match.group(2) or match.group(1), 16)
            if found and found[-1][1] + 1 == first:
                found[-1][1] = last
            else:
                found.append([first, last])
    return found


def header(text):
    version = re.search(r"DerivedCoreProperties-([0-9.]+)\.txt", text).group(1)
    rows = "\n".join(f"    CodeRange{{0x{a:X}, 0x{b:X}}}," for a, b in ranges(text))
    return f"""#pragma once

#include <algorithm>
#include <array>

// Written by scripts/default_ignorable.py from Unicode {version}; run it again
// rather than editing this table.
namespace kadenzor {{

struct CodeRange {{
    char32_t first;
    char32_t last;
}};

// One range a line, as the script writes them.
// clang-format off
inline constexpr std::array kDefaultIgnorable = {{
{rows}
}};
// clang-format on

// Whether Unicode calls c Default_Ignorable_Code_Point.
inline bool IsDefaultIgnorable(char32_t c) {{
    const auto* after = std::ranges::upper_bound(kDefaultIgnorable, c, {{}}, &CodeRange::first);
    return after != kDefaultIgnorable.begin() && c <= std::prev(after)->last;
}}

}}  // namespace kadenzor
"""


def main():
    if not DATA.exists():
        print(f"{DATA} not found: apt-get install unicode-data", file=sys.stderr)
        return 77
    made = header(DATA.read_text(encoding="utf-8"))
    if len(sys.argv) == 3 and sys.argv[1] == "--check":
        def table(text):
            return re.sub(r"from Unicode [0-9.]+;", "", text)

        if table(Path(sys.argv[2]).read_text(encoding="utf-8")) != table(made):
            print(f"{sys.argv[2]} differs from what {sys.argv[0]} writes", file=sys.stderr)
            return 1
        return 0
    Path(__file__).resolve().parent.parent.joinpath("ui/default_ignorable.h").write_text(made, encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main())
