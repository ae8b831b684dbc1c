#pragma once

#include <string>

// One input to the model and a transcript of everything it produced: every
// number read (its bits or its failure), every duration emitted (its bits and
// its text) and the failure that ended a run. Two builds of the core agree on
// an input when their transcripts are equal.
namespace differential {

struct Input {
    // Field texts, read with the decimal comma as the calculate command does.
    std::string distance;
    std::string hours;
    std::string minutes;
    std::string seconds;
    // A prediction straight from doubles, and a duration to format.
    double d = 0;
    double t = 0;
    int position = 0;
};

}  // namespace differential

// Defined once per build of the core: in the namespace that build uses.
namespace kadenzor {
std::string Transcript(const differential::Input& input);
}  // namespace kadenzor
