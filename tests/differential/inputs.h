#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/differential/model_run.h"

// The differential inputs: seeded random ones, the same on every
// architecture, and fixed ones from the test tables and the fuzz corpora.
namespace differential {

// Input number index of the stream that seed starts; each input depends on
// (seed, index) alone, so a failing one can be made again from the two.
Input RandomInput(std::uint64_t seed, std::uint64_t index);

// The worked examples of the tests and every file of the fuzz corpora in
// corpusDir (fuzz/corpus), made into inputs.
std::vector<Input> FixedInputs(const std::string& corpusDir);

// FNV-1a over the text, continuing from hash.
std::uint64_t Digest(std::uint64_t hash, const std::string& text);
inline constexpr std::uint64_t kDigestStart = 14695981039346656037U;

std::string Describe(const Input& input);

}  // namespace differential
