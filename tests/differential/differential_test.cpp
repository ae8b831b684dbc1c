// The software path against the x87 path on the same inputs. Both compute
// the model with a 64-bit significand, but with different logarithms and
// powers (ours against the C library's), so a raw duration may differ in its
// last place; every time text, every number read and every fault must be
// the same. The test counts the durations that differ.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/differential/inputs.h"
#include "tests/differential/transcript_compare.h"

namespace kadenzor_soft {
std::string Transcript(const differential::Input& input);
}

namespace differential {
namespace {

constexpr std::uint64_t kSeed = KADENZOR_DIFFERENTIAL_SEED;

std::uint64_t CasesPerShard() {
    const char* cases = std::getenv("KADENZOR_DIFFERENTIAL_CASES");
    return cases != nullptr ? std::strtoull(cases, nullptr, 10) : KADENZOR_DIFFERENTIAL_CASES;
}

struct Tally {
    std::uint64_t inputs = 0;
    std::uint64_t durations = 0;
    std::uint64_t differing = 0;
    std::uint64_t maxUlps = 0;
};

void Compare(const Input& input, const std::string& where, Tally& tally) {
    const std::string x87 = kadenzor::Transcript(input);
    const std::string soft = kadenzor_soft::Transcript(input);
    const Agreement agreement = CompareTranscripts(x87, soft);
    ++tally.inputs;
    ASSERT_TRUE(agreement.textsEqual && agreement.differingTexts == 0)
        << where << ": " << Describe(input) << "\nx87:\n"
        << x87 << "software:\n"
        << soft;
    // Both logarithms and powers are within a unit of the 64th bit; a duration
    // goes through at most two of each and three roundings to double between.
    ASSERT_LE(agreement.maxUlps, 4U) << where << ": " << Describe(input) << "\nx87:\n"
                                     << x87 << "software:\n"
                                     << soft;
    tally.durations += agreement.durations;
    tally.differing += agreement.differing;
    tally.maxUlps = std::max(tally.maxUlps, agreement.maxUlps);
}

void Report(const Tally& tally) {
    std::printf(
        "%llu inputs, %llu durations; %llu durations (%.4f %%) differ from the x87 path, by at "
        "most %llu units in the last place\n",
        static_cast<unsigned long long>(tally.inputs),
        static_cast<unsigned long long>(tally.durations),
        static_cast<unsigned long long>(tally.differing),
        tally.durations == 0
            ? 0.0
            : 100.0 * static_cast<double>(tally.differing) / static_cast<double>(tally.durations),
        static_cast<unsigned long long>(tally.maxUlps));
}

class RandomInputs : public testing::TestWithParam<int> {};

TEST_P(RandomInputs, TimeTextsEqualX87Path) {
    const std::uint64_t cases = CasesPerShard();
    const std::uint64_t first = static_cast<std::uint64_t>(GetParam()) * cases;
    Tally tally;
    for (std::uint64_t i = first; i < first + cases; ++i) {
        Compare(RandomInput(kSeed, i),
                "seed " + std::to_string(kSeed) + ", input " + std::to_string(i), tally);
        if (testing::Test::HasFatalFailure()) {
            return;
        }
    }
    Report(tally);
}

INSTANTIATE_TEST_SUITE_P(Shards, RandomInputs, testing::Range(0, KADENZOR_DIFFERENTIAL_SHARDS));

TEST(FixedInputs, TimeTextsEqualX87Path) {
    Tally tally;
    const std::vector<Input> inputs = FixedInputs(KADENZOR_CORPUS_DIR);
    ASSERT_GT(inputs.size(), 700U);
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        Compare(inputs[i], "fixed input " + std::to_string(i), tally);
        if (testing::Test::HasFatalFailure()) {
            return;
        }
    }
    Report(tally);
}

// The comparison itself: a difference in a duration's bits is counted, one
// in a text, a number read or a fault is not let through.
TEST(CompareTranscripts, CountsDurationBitsAndRejectsTextChanges) {
    const std::string base = "read 4024000000000000\npredict 0=4087400000000000 0:12:23\n";
    const Agreement same = CompareTranscripts(base, base);
    EXPECT_TRUE(same.textsEqual);
    EXPECT_EQ(same.durations, 1U);
    EXPECT_EQ(same.differing, 0U);

    const Agreement lastPlace =
        CompareTranscripts(base, "read 4024000000000000\npredict 0=4087400000000002 0:12:23\n");
    EXPECT_TRUE(lastPlace.textsEqual);
    EXPECT_EQ(lastPlace.differing, 1U);
    EXPECT_EQ(lastPlace.maxUlps, 2U);

    const Agreement acrossRounding =
        CompareTranscripts(base, "read 4024000000000000\npredict 0=4087400000000001 0:12:24\n");
    EXPECT_TRUE(acrossRounding.textsEqual);
    EXPECT_EQ(acrossRounding.differingTexts, 1U);

    for (const char* other : {"read 4024000000000001\npredict 0=4087400000000000 0:12:23\n",
                              "read 4024000000000000\npredict 0=4087400000000000 0:12:24\n",
                              "read 4024000000000000\npredict 1=4087400000000000 0:12:23\n",
                              "read 4024000000000000\npredict !Gleitkommaüberlauf\n"}) {
        EXPECT_FALSE(CompareTranscripts(base, other).textsEqual) << other;
    }
}

}  // namespace
}  // namespace differential
