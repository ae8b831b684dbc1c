// The software path against the x87 path on the same inputs. The copy of the
// software path that uses the x87 logarithm and exponential instructions must
// agree bit for bit: everything else in it is meant to be exact. The portable
// copy (binary128 in place of those instructions) is what runs on other
// processors; where it differs, only an instruction that is not correctly
// rounded can be the cause, and the test counts those inputs and bounds them.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/differential/inputs.h"

namespace kadenzor_soft {
std::string Transcript(const differential::Input& input);
}
namespace kadenzor_soft_x87k {
std::string Transcript(const differential::Input& input);
}

namespace differential {
namespace {

constexpr std::uint64_t kSeed = KADENZOR_DIFFERENTIAL_SEED;

std::uint64_t CasesPerShard() {
    const char* cases = std::getenv("KADENZOR_DIFFERENTIAL_CASES");
    return cases != nullptr ? std::strtoull(cases, nullptr, 10) : KADENZOR_DIFFERENTIAL_CASES;
}

// Counts the inputs where the portable software path differs from the x87
// path; fails where the exact part of the software path does.
struct Tally {
    std::uint64_t inputs = 0;
    std::uint64_t portableDifferences = 0;
};

void Compare(const Input& input, const std::string& where, Tally& tally) {
    const std::string x87 = kadenzor::Transcript(input);
    const std::string exact = kadenzor_soft_x87k::Transcript(input);
    ++tally.inputs;
    ASSERT_EQ(x87, exact) << where << ": " << Describe(input);
    if (kadenzor_soft::Transcript(input) != x87) {
        ++tally.portableDifferences;
    }
}

// On the development machine about 1 input in 13,000 differs, by one unit in
// the last place of a duration; a fault in the portable instructions shows
// far more often.
void Report(const Tally& tally) {
    std::printf("%llu inputs; the portable software path differs from the x87 path on %llu\n",
                static_cast<unsigned long long>(tally.inputs),
                static_cast<unsigned long long>(tally.portableDifferences));
    EXPECT_LE(tally.portableDifferences * 1000, tally.inputs);
}

class RandomInputs : public testing::TestWithParam<int> {};

TEST_P(RandomInputs, SoftwarePathEqualsX87Path) {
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

TEST(FixedInputs, SoftwarePathEqualsX87Path) {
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

}  // namespace
}  // namespace differential
