#pragma once

#include <cstdint>
#include <string>

// Two transcripts of one input (model_run.h) held against each other the way
// a user sees them: every number read, every fault and every time text must
// be equal; the raw durations may differ in their last places, and those
// differences are counted.
namespace differential {

struct Agreement {
    bool textsEqual = true;
    std::uint64_t durations = 0;
    // Durations whose bits differ, and the largest distance in units in the
    // last place of the double.
    std::uint64_t differing = 0;
    std::uint64_t maxUlps = 0;
    // Time texts that differ beside durations that differ: a duration within
    // its last places of a rounding point of the text can do that.
    std::uint64_t differingTexts = 0;
};

Agreement CompareTranscripts(const std::string& a, const std::string& b);

}  // namespace differential
