#pragma once

#include <array>
#include <bit>
#include <compare>
#include <concepts>
#include <cstdint>
#include <type_traits>

// Unsigned 128-bit integers for the software path: the compiler's own type
// where it has one (64-bit processors), else Uint128Pair (32-bit processors).
namespace kadenzor {

// Two 64-bit halves with the arithmetic of the built-in type: wrapping
// modulo 2^128, shift counts from 0 to 127, no division by zero. Products and
// quotients are long multiplication and long division in 32-bit digits, whose
// partial products and two-digit dividends fit the 64-bit integers every
// processor has.
class Uint128Pair {
public:
    constexpr Uint128Pair() = default;
    // Implicit, as integers convert to the built-in type; a negative value
    // wraps.
    template <std::integral T>
    constexpr Uint128Pair(T v) : low_(static_cast<std::uint64_t>(v)) {
        if constexpr (std::is_signed_v<T>) {
            high_ = v < 0 ? ~std::uint64_t{0} : 0;
        }
    }

    // The low bits, as a cast of the built-in type keeps them.
    template <std::integral T>
    explicit constexpr operator T() const {
        static_assert(!std::is_same_v<T, bool>, "compare with 0 instead");
        return static_cast<T>(low_);
    }

    friend constexpr bool operator==(Uint128Pair a, Uint128Pair b) = default;
    friend constexpr std::strong_ordering operator<=>(Uint128Pair a, Uint128Pair b) {
        return a.high_ != b.high_ ? a.high_ <=> b.high_ : a.low_ <=> b.low_;
    }

    friend constexpr Uint128Pair operator+(Uint128Pair a, Uint128Pair b) {
        const std::uint64_t low = a.low_ + b.low_;
        return Halves(a.high_ + b.high_ + (low < a.low_ ? 1U : 0U), low);
    }
    friend constexpr Uint128Pair operator-(Uint128Pair a, Uint128Pair b) {
        return Halves(a.high_ - b.high_ - (a.low_ < b.low_ ? 1U : 0U), a.low_ - b.low_);
    }
    friend constexpr Uint128Pair operator*(Uint128Pair a, Uint128Pair b) {
        // The high halves' product lies wholly above 2^128.
        const Uint128Pair low = Product(a.low_, b.low_);
        return Halves(low.high_ + a.high_ * b.low_ + a.low_ * b.high_, low.low_);
    }
    friend constexpr Uint128Pair operator/(Uint128Pair a, Uint128Pair b) {
        Uint128Pair remainder;
        return Divide(a, b, remainder);
    }
    friend constexpr Uint128Pair operator%(Uint128Pair a, Uint128Pair b) {
        Uint128Pair remainder;
        Divide(a, b, remainder);
        return remainder;
    }
    friend constexpr Uint128Pair operator&(Uint128Pair a, Uint128Pair b) {
        return Halves(a.high_ & b.high_, a.low_ & b.low_);
    }
    friend constexpr Uint128Pair operator|(Uint128Pair a, Uint128Pair b) {
        return Halves(a.high_ | b.high_, a.low_ | b.low_);
    }
    friend constexpr Uint128Pair operator~(Uint128Pair a) { return Halves(~a.high_, ~a.low_); }
    friend constexpr Uint128Pair operator<<(Uint128Pair a, int n) {
        if (n == 0) {
            return a;
        }
        if (n < 64) {
            return Halves((a.high_ << n) | (a.low_ >> (64 - n)), a.low_ << n);
        }
        return Halves(a.low_ << (n - 64), 0);
    }
    friend constexpr Uint128Pair operator>>(Uint128Pair a, int n) {
        if (n == 0) {
            return a;
        }
        if (n < 64) {
            return Halves(a.high_ >> n, (a.low_ >> n) | (a.high_ << (64 - n)));
        }
        return Halves(0, a.high_ >> (n - 64));
    }

    constexpr Uint128Pair& operator+=(Uint128Pair b) { return *this = *this + b; }
    constexpr Uint128Pair& operator*=(Uint128Pair b) { return *this = *this * b; }
    constexpr Uint128Pair& operator%=(Uint128Pair b) { return *this = *this % b; }
    constexpr Uint128Pair& operator|=(Uint128Pair b) { return *this = *this | b; }
    constexpr Uint128Pair& operator<<=(int n) { return *this = *this << n; }
    constexpr Uint128Pair& operator>>=(int n) { return *this = *this >> n; }
    constexpr Uint128Pair& operator++() { return *this = *this + 1; }
    constexpr Uint128Pair& operator--() { return *this = *this - 1; }

private:
    using Digits = std::array<std::uint32_t, 4>;
    static constexpr std::uint64_t kDigitMask = 0xFFFFFFFFU;

    static constexpr Uint128Pair Halves(std::uint64_t high, std::uint64_t low) {
        Uint128Pair v;
        v.high_ = high;
        v.low_ = low;
        return v;
    }

    // a · b in full: four products of 32-bit digits, added in columns.
    static constexpr Uint128Pair Product(std::uint64_t a, std::uint64_t b) {
        const std::uint64_t aLow = a & kDigitMask;
        const std::uint64_t aHigh = a >> 32;
        const std::uint64_t bLow = b & kDigitMask;
        const std::uint64_t bHigh = b >> 32;
        const std::uint64_t low = aLow * bLow;
        const std::uint64_t cross1 = aHigh * bLow;
        const std::uint64_t cross2 = aLow * bHigh;
        // Below 3 · 2^32: the middle column cannot overflow.
        const std::uint64_t middle = (low >> 32) + (cross1 & kDigitMask) + (cross2 & kDigitMask);
        return Halves(aHigh * bHigh + (cross1 >> 32) + (cross2 >> 32) + (middle >> 32),
                      (middle << 32) | (low & kDigitMask));
    }

    static constexpr Digits ToDigits(Uint128Pair v) {
        return {static_cast<std::uint32_t>(v.low_), static_cast<std::uint32_t>(v.low_ >> 32),
                static_cast<std::uint32_t>(v.high_), static_cast<std::uint32_t>(v.high_ >> 32)};
    }

    static constexpr Uint128Pair FromDigits(const Digits& d) {
        return Halves((std::uint64_t{d[3]} << 32) | d[2], (std::uint64_t{d[1]} << 32) | d[0]);
    }

    // The quotient, and the remainder in remainder: long division in base
    // 2^32. A quotient digit is estimated from the top
    // two digits of the remainder and the top digit of the divisor; with the
    // divisor shifted until its top bit is set, the estimate, once checked
    // against the next digit, is at most one too large, which the subtraction
    // shows by borrowing.
    static constexpr Uint128Pair Divide(Uint128Pair u, Uint128Pair v, Uint128Pair& remainder) {
        if (u < v) {
            remainder = u;
            return 0;
        }
        const Digits vd = ToDigits(v);
        int n = 4;
        while (vd.at(n - 1) == 0) {
            --n;
        }
        Digits q{};
        if (n == 1) {
            const Digits ud = ToDigits(u);
            std::uint64_t rest = 0;
            for (int i = 3; i >= 0; --i) {
                const std::uint64_t part = (rest << 32) | ud.at(i);
                q.at(i) = static_cast<std::uint32_t>(part / vd[0]);
                rest = part % vd[0];
            }
            remainder = rest;
            return FromDigits(q);
        }
        const int s = std::countl_zero(vd.at(n - 1));
        const Digits vn = ToDigits(v << s);
        // u · 2^s needs a fifth digit.
        std::array<std::uint32_t, 5> un{};
        const Digits shifted = ToDigits(u << s);
        for (int i = 0; i < 4; ++i) {
            un.at(i) = shifted.at(i);
        }
        un[4] = s == 0 ? 0 : static_cast<std::uint32_t>(u.high_ >> (64 - s));
        const std::uint64_t top = vn.at(n - 1);
        const std::uint64_t next = vn.at(n - 2);
        for (int j = 4 - n; j >= 0; --j) {
            const std::uint64_t pair = (std::uint64_t{un.at(j + n)} << 32) | un.at(j + n - 1);
            std::uint64_t qhat = pair / top;
            std::uint64_t rhat = pair % top;
            while (qhat > kDigitMask || qhat * next > ((rhat << 32) | un.at(j + n - 2))) {
                --qhat;
                rhat += top;
                if (rhat > kDigitMask) {
                    break;
                }
            }
            // The remainder's digits j … j + n minus qhat times the divisor.
            std::uint64_t carry = 0;
            std::uint64_t borrow = 0;
            for (int i = 0; i < n; ++i) {
                const std::uint64_t p = qhat * vn.at(i) + carry;
                carry = p >> 32;
                const std::uint64_t sub = (p & kDigitMask) + borrow;
                borrow = un.at(i + j) < sub ? 1 : 0;
                un.at(i + j) = static_cast<std::uint32_t>(un.at(i + j) - sub);
            }
            const std::uint64_t sub = carry + borrow;
            borrow = un.at(j + n) < sub ? 1 : 0;
            un.at(j + n) = static_cast<std::uint32_t>(un.at(j + n) - sub);
            if (borrow != 0) {
                // One too many: add the divisor back.
                --qhat;
                std::uint64_t sum = 0;
                for (int i = 0; i < n; ++i) {
                    sum = std::uint64_t{un.at(i + j)} + vn.at(i) + (sum >> 32);
                    un.at(i + j) = static_cast<std::uint32_t>(sum);
                }
                un.at(j + n) = static_cast<std::uint32_t>(un.at(j + n) + (sum >> 32));
            }
            q.at(j) = static_cast<std::uint32_t>(qhat);
        }
        const Digits rest = {un[0], un[1], un[2], un[3]};
        remainder = FromDigits(rest) >> s;
        return FromDigits(q);
    }

    std::uint64_t high_ = 0;
    std::uint64_t low_ = 0;
};

#if defined(__SIZEOF_INT128__)
__extension__ using Uint128 = unsigned __int128;
#else
using Uint128 = Uint128Pair;
#endif

}  // namespace kadenzor
