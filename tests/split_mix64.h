#pragma once

#include <cstdint>

// SplitMix64: a small generator of seeded test inputs that gives the same
// numbers on every processor and with every standard library, so that a
// build for another processor draws the same inputs.
namespace kadenzor::testing {

class SplitMix64 {
public:
    explicit SplitMix64(std::uint64_t seed) : state_(seed) {}

    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15U);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9U;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBU;
        return z ^ (z >> 31);
    }

private:
    std::uint64_t state_;
};

}  // namespace kadenzor::testing
