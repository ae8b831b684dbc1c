// Holds two files of transcripts (differential_digest --transcripts) against
// each other as the differential test does: every number read, fault and
// time text must be equal; durations whose last places differ are counted.
// Usage: differential_compare <transcripts> <reference transcripts>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

#include "tests/differential/transcript_compare.h"

namespace {

// Reads one transcript: a decimal byte length, exactly one newline, then that many bytes. Returns
// false at end of file, on a malformed header or on a short read.
bool Next(std::ifstream& in, std::string& transcript) {
    std::size_t size = 0;
    if (!(in >> size) || in.get() != '\n') {
        return false;
    }
    // Resizing first gives read room to write all size bytes into the string.
    transcript.resize(size);
    return static_cast<bool>(in.read(transcript.data(), static_cast<std::streamsize>(size)));
}

}  // namespace

int main(int argc, char** argv) {
    // Exit code 2 means wrong usage, 1 means differences and 0 means agreement.
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <transcripts> <reference transcripts>\n", argv[0]);
        return 2;
    }
    std::ifstream ours(argv[1], std::ios::binary);
    std::ifstream reference(argv[2], std::ios::binary);
    std::uint64_t inputs = 0;
    std::uint64_t textDifferences = 0;
    differential::Agreement total;
    std::string a;
    std::string b;
    while (true) {
        const bool moreA = Next(ours, a);
        const bool moreB = Next(reference, b);
        // Both files must run out at the same transcript, otherwise the pairing is meaningless.
        if (moreA != moreB) {
            std::fprintf(stderr, "the files hold different numbers of transcripts\n");
            return 1;
        }
        if (!moreA) {
            break;
        }
        ++inputs;
        const differential::Agreement agreement = differential::CompareTranscripts(a, b);
        // A change to any number read, fault or time text, or a text that differs only across
        // rounding, counts as a text difference.
        if (!agreement.textsEqual || agreement.differingTexts != 0) {
            ++textDifferences;
            // Only the first three such inputs are printed, each with its reference.
            if (textDifferences <= 3) {
                std::fprintf(stderr, "input %llu:\n%s-- reference:\n%s",
                             static_cast<unsigned long long>(inputs - 1), a.c_str(), b.c_str());
            }
        }
        total.durations += agreement.durations;
        total.differing += agreement.differing;
        // maxUlps keeps the largest last-place difference seen over all inputs.
        total.maxUlps = agreement.maxUlps > total.maxUlps ? agreement.maxUlps : total.maxUlps;
    }
    std::printf(
        "%llu inputs: %llu with text differences; %llu of %llu durations differ, by at most "
        "%llu units in the last place\n",
        static_cast<unsigned long long>(inputs), static_cast<unsigned long long>(textDifferences),
        static_cast<unsigned long long>(total.differing),
        static_cast<unsigned long long>(total.durations),
        static_cast<unsigned long long>(total.maxUlps));
    // Durations that differ only in their last places are reported but do not fail the comparison.
    return textDifferences == 0 ? 0 : 1;
}
