/*
 * Compares two transcripts character by character, except for durations found outside lines that
 * begin with "read". Where both transcripts hold a duration for the same target digit at the same
 * place, its bits are compared instead of its characters. Differing bits are counted, the largest
 * ulp distance is kept, and the time texts that follow are compared apart and counted in
 * differingTexts without making textsEqual false. Any other differing character, or one transcript
 * outlasting the other, sets textsEqual to false.
 */
#include "tests/differential/transcript_compare.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cstdlib>

namespace differential {
namespace {

// A duration in a transcript: " <target digit>=<16 hex digits of its bits>".
constexpr std::size_t kDurationLength = 19;

bool DurationAt(const std::string& s, std::size_t i) {
    // The bound check comes first so that the indexing below stays inside s; a match is a space, a
    // decimal digit, '=' and 16 hex digits.
    if (i + kDurationLength > s.size() || s[i] != ' ' ||
        std::isdigit(static_cast<unsigned char>(s[i + 1])) == 0 || s[i + 2] != '=') {
        return false;
    }
    return std::all_of(s.begin() + static_cast<std::ptrdiff_t>(i + 3),
                       s.begin() + static_cast<std::ptrdiff_t>(i + kDurationLength),
                       [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
}

std::uint64_t BitsAt(const std::string& s, std::size_t i) {
    // Only called after DurationAt, so exactly 16 hex digits follow " D=".
    return std::strtoull(s.substr(i + 3, 16).c_str(), nullptr, 16);
}

// Distance in doubles between two finite doubles of the same sign.
std::uint64_t UlpsApart(std::uint64_t a, std::uint64_t b) {
    // Doubles of one sign order like their bit patterns as integers, so the difference counts the
    // doubles between them: 3ff0000000000000 and 3ff0000000000002 are 2 apart. Mixed signs give
    // the largest value.
    if ((a >> 63) != (b >> 63)) {
        return ~std::uint64_t{0};
    }
    return a > b ? a - b : b - a;
}

// The end of the time text that follows a duration at i.
std::size_t TextEnd(const std::string& s, std::size_t i) {
    // Starts one past the token, beyond the space before the time text, so " 3=<bits> 0:12:23\n"
    // ends at the newline.
    const std::size_t end = s.find_first_of(" \n", i + kDurationLength + 1);
    return end == std::string::npos ? s.size() : end;
}

}  // namespace

Agreement CompareTranscripts(const std::string& a, const std::string& b) {
    Agreement result;
    bool readLine = true;  // lines of read numbers hold field texts, never durations
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        // Decided at each line start of a only; b's lines are kept in step because every character
        // outside differing durations must match.
        if (i == 0 || a[i - 1] == '\n') {
            readLine = a.compare(i, 4, "read") == 0;
        }
        // A different target digit in b falls through to the character test and ends the
        // comparison.
        if (!readLine && DurationAt(a, i) && DurationAt(b, j) && a[i + 1] == b[j + 1]) {
            const std::uint64_t x = BitsAt(a, i);
            const std::uint64_t y = BitsAt(b, j);
            ++result.durations;
            i += kDurationLength;
            j += kDurationLength;
            if (x != y) {
                ++result.differing;
                result.maxUlps = std::max(result.maxUlps, UlpsApart(x, y));
                const std::size_t endA = TextEnd(a, i - kDurationLength);
                const std::size_t endB = TextEnd(b, j - kDurationLength);
                // Compares from the space after the bits up to each side's own text end.
                if (a.compare(i, endA - i, b, j, endB - j) != 0) {
                    ++result.differingTexts;
                }
                // Each side resumes at its own end, which may differ when the texts differ in
                // length, e.g. "9:59:59" against "10:00:00".
                i = endA;
                j = endB;
            }
            continue;
        }
        if (a[i] != b[j]) {
            result.textsEqual = false;
            return result;
        }
        ++i;
        ++j;
    }
    // Leftover characters on either side, such as b extending a, make the texts unequal.
    result.textsEqual = result.textsEqual && i == a.size() && j == b.size();
    return result;
}

}  // namespace differential
