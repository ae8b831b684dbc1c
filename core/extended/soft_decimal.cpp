#include "core/extended/soft_decimal.h"

#include <algorithm>
#include <bit>
#include <cfenv>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace kadenzor {
namespace {

// Past these powers of ten a decimal value is surely out of the format's
// range: above 10^4933 > 1.19 · 10^4932, the largest extended value; below
// 10^-4952, less than half the smallest denormal, 3.6 · 10^-4951.
constexpr std::int64_t kAboveRange = 4933;
constexpr std::int64_t kBelowHalfDenormal = -4952;

// A natural number as 32-bit digits, least significant first, with no
// leading zero digits. Only what exact division of two of them needs.
class Natural {
public:
    explicit Natural(std::uint32_t v) {
        if (v != 0) {
            digits_.push_back(v);
        }
    }

    // this · factor + addend.
    void MulAdd(std::uint32_t factor, std::uint32_t addend) {
        std::uint64_t carry = addend;
        for (std::uint32_t& d : digits_) {
            const std::uint64_t v = std::uint64_t{d} * factor + carry;
            d = static_cast<std::uint32_t>(v);
            carry = v >> 32;
        }
        if (carry != 0) {
            digits_.push_back(static_cast<std::uint32_t>(carry));
        }
    }

    void MulPowerOfTen(std::int64_t n) {
        for (; n >= 9; n -= 9) {
            MulAdd(1000000000U, 0);
        }
        for (; n > 0; --n) {
            MulAdd(10U, 0);
        }
    }

    [[nodiscard]] std::int64_t BitLength() const {
        if (digits_.empty()) {
            return 0;
        }
        return static_cast<std::int64_t>(32 * digits_.size()) - std::countl_zero(digits_.back());
    }

    [[nodiscard]] bool IsZero() const { return digits_.empty(); }

    void ShiftLeft(std::int64_t bits) {
        const auto whole = static_cast<std::size_t>(bits / 32);
        const int part = static_cast<int>(bits % 32);
        if (part != 0) {
            std::uint32_t carry = 0;
            for (std::uint32_t& d : digits_) {
                const std::uint32_t out = d >> (32 - part);
                d = (d << part) | carry;
                carry = out;
            }
            if (carry != 0) {
                digits_.push_back(carry);
            }
        }
        if (!digits_.empty()) {
            digits_.insert(digits_.begin(), whole, 0);
        }
    }

    friend bool operator<(const Natural& a, const Natural& b) {
        if (a.digits_.size() != b.digits_.size()) {
            return a.digits_.size() < b.digits_.size();
        }
        return std::lexicographical_compare(a.digits_.rbegin(), a.digits_.rend(),
                                            b.digits_.rbegin(), b.digits_.rend());
    }

    // this − b, for b ≤ this.
    void Subtract(const Natural& b) {
        std::uint64_t borrow = 0;
        for (std::size_t i = 0; i < digits_.size(); ++i) {
            const std::uint64_t sub = (i < b.digits_.size() ? b.digits_[i] : 0) + borrow;
            borrow = digits_[i] < sub ? 1 : 0;
            digits_[i] = static_cast<std::uint32_t>(digits_[i] - sub);
        }
        while (!digits_.empty() && digits_.back() == 0) {
            digits_.pop_back();
        }
    }

private:
    std::vector<std::uint32_t> digits_;
};

SoftExtended Infinity(bool negative) {
    SoftFaultFlags() |= FE_OVERFLOW;
    return SoftExtended::FromBits(negative, 0x7FFF, std::uint64_t{1} << 63);
}

}  // namespace

SoftExtended DecimalToSoftExtended(const char* text) {
    std::string_view rest = text;
    const bool negative = rest.starts_with('-');
    rest.remove_prefix(negative ? 1 : 0);
    const std::size_t e = rest.find('e');
    std::string_view digits = rest.substr(0, e);
    std::int64_t scale = std::strtoll(rest.substr(e + 1).data(), nullptr, 10);
    while (digits.starts_with('0')) {
        digits.remove_prefix(1);
    }
    // Trailing zeros go into the power of ten: smaller numbers to divide.
    while (!digits.empty() && digits.back() == '0') {
        digits.remove_suffix(1);
        ++scale;
    }
    if (digits.empty()) {
        return SoftExtended::FromBits(negative, 0, 0);
    }
    // The value lies in [10^(count + scale − 1), 10^(count + scale)).
    const auto magnitude = static_cast<std::int64_t>(digits.size()) + scale;
    if (magnitude > kAboveRange) {
        return Infinity(negative);
    }
    if (magnitude < kBelowHalfDenormal) {
        return SoftExtended::FromBits(negative, 0, 0);
    }
    // value = digits · 10^scale = numerator / denominator. Nine digits at a
    // time, as many as a 32-bit digit holds.
    Natural numerator(0);
    std::uint32_t chunk = 0;
    std::uint32_t chunkScale = 1;
    for (const char c : digits) {
        chunk = chunk * 10 + static_cast<std::uint32_t>(c - '0');
        chunkScale *= 10;
        if (chunkScale == 1000000000U) {
            numerator.MulAdd(chunkScale, chunk);
            chunk = 0;
            chunkScale = 1;
        }
    }
    numerator.MulAdd(chunkScale, chunk);
    Natural denominator(1);
    if (scale >= 0) {
        numerator.MulPowerOfTen(scale);
    } else {
        denominator.MulPowerOfTen(-scale);
    }
    // Both shifted so that 1 ≤ numerator / denominator < 2; the value is
    // that quotient times 2^exponent.
    std::int64_t exponent = numerator.BitLength() - denominator.BitLength();
    if (exponent >= 0) {
        denominator.ShiftLeft(exponent);
    } else {
        numerator.ShiftLeft(-exponent);
    }
    if (numerator < denominator) {
        numerator.ShiftLeft(1);
        --exponent;
    }
    // The quotient's first 128 bits, by long division; anything left over
    // is a sticky bit below them.
    Uint128 quotient = 0;
    for (int bit = 0; bit < 128; ++bit) {
        quotient <<= 1;
        if (!(numerator < denominator)) {
            numerator.Subtract(denominator);
            quotient |= 1;
        }
        numerator.ShiftLeft(1);
    }
    return RoundToExtended(negative, static_cast<int>(exponent) - 127, quotient,
                           !numerator.IsZero());
}

}  // namespace kadenzor
