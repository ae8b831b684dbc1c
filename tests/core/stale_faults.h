#pragma once

#include <array>
#include <cfenv>
#include <cstdint>

#include "core/extended/extended.h"

namespace kadenzor {

// Leaves every fault flag raised, on the SSE unit and on the unit the core
// computes with, as code outside the core may.
inline void RaiseEveryFault() {
    std::feraiseexcept(FE_ALL_EXCEPT);
    const Extended zero = fp::Pin(Extended{0.0});
    fp::Pin(zero / zero);
    fp::Pin(Extended{1.0} / zero);
    Extended huge = fp::Pin(Extended{1e308});
    for (int i = 0; i < 5; ++i) {
        huge = fp::Pin(huge * huge);
    }
}

// x87 control words that code outside the core may leave: 53-bit precision
// (how Windows x64 starts a program, and what msvcrt's _fpreset sets),
// rounding upward, the invalid operation unmasked (it would trap), and on
// x86-64 24-bit precision (Direct3D 9). At 53 bits a prediction over 50 km
// gives other durations. Not on i386, which is tested under qemu: qemu's x87
// rounds even a loaded double to 24 bits, so the tests' own arguments would
// change there, which the processor does not do.
#if defined(__x86_64__)
inline constexpr std::array<std::uint16_t, 4> kForeignControlWords = {0x027F, 0x0B7F, 0x037E,
                                                                      0x007F};
#else
inline constexpr std::array<std::uint16_t, 3> kForeignControlWords = {0x027F, 0x0B7F, 0x037E};
#endif

// The x87 control word, and setting it; 0 and nothing on processors without
// the x87 unit.
inline std::uint16_t ControlWord() {
    std::uint16_t word = 0;
#if defined(__x86_64__) || defined(__i386__)
    asm volatile("fnstcw %0" : "=m"(word)::"memory");
#endif
    return word;
}

inline void SetControlWord(std::uint16_t word) {
#if defined(__x86_64__) || defined(__i386__)
    asm volatile("fldcw %0" ::"m"(word) : "memory");
#else
    static_cast<void>(word);
#endif
}

// For as long as it lives, the x87 unit holds a foreign control word, with no
// fault flag raised; then the word it held before.
class ForeignControlWord {
public:
    explicit ForeignControlWord(std::uint16_t word) : found_(ControlWord()) {
        std::feclearexcept(FE_ALL_EXCEPT);
        SetControlWord(word);
    }
    ~ForeignControlWord() { SetControlWord(found_); }
    ForeignControlWord(const ForeignControlWord&) = delete;
    ForeignControlWord& operator=(const ForeignControlWord&) = delete;
    ForeignControlWord(ForeignControlWord&&) = delete;
    ForeignControlWord& operator=(ForeignControlWord&&) = delete;

private:
    std::uint16_t found_;
};

}  // namespace kadenzor
