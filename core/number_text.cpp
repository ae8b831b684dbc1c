#include "core/number_text.h"

#include <cstdint>
#include <string>

#include "core/arithmetic_fault.h"
#include "core/exceptions.h"
#include "core/extended/extended.h"

namespace kadenzor {
namespace {

// Exponent digits are read only while the exponent so far is below this.
constexpr int kExponentReadLimit = 500;

[[noreturn]] void NotANumber(std::string_view text) { throw EConvertError(std::string(text)); }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The accepted form as a decimal value: significant digits (no leading
// zeros) times ten to the power scale.
struct Decimal {
    bool negative = false;
    std::string digits;
    std::int64_t scale = 0;
};

class Reader {
public:
    Reader(std::string_view text, std::string_view separator)
        : text_(text), separator_(separator) {}

    bool Read(Decimal& out) {
        SkipBlanks();
        out.negative = TakeSign();
        bool mantissa = ReadDigits(out, false);
        if (text_.substr(pos_).starts_with(separator_)) {
            pos_ += separator_.size();
            mantissa = true;
            ReadDigits(out, true);
        }
        if (!mantissa) {
            return false;
        }
        if (Take('e') || Take('E')) {
            const bool negative = TakeSign();
            out.scale += negative ? -ReadExponent() : ReadExponent();
        }
        SkipBlanks();
        return pos_ == text_.size();
    }

private:
    bool Take(char c) {
        if (pos_ < text_.size() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }

    // An optional sign; true for "-".
    bool TakeSign() {
        if (Take('-')) {
            return true;
        }
        Take('+');
        return false;
    }

    void SkipBlanks() {
        while (Take(' ')) {
        }
    }

    bool ReadDigits(Decimal& out, bool fraction) {
        const std::size_t start = pos_;
        for (; pos_ < text_.size() && IsDigit(text_[pos_]); ++pos_) {
            if (!out.digits.empty() || text_[pos_] != '0') {
                out.digits += text_[pos_];
            }
            if (fraction) {
                --out.scale;
            }
        }
        return pos_ > start;
    }

    int ReadExponent() {
        int exponent = 0;
        while (exponent < kExponentReadLimit && pos_ < text_.size() && IsDigit(text_[pos_])) {
            exponent = exponent * 10 + (text_[pos_] - '0');
            ++pos_;
        }
        return exponent;
    }

    std::string_view text_;
    std::string_view separator_;
    std::size_t pos_ = 0;
};

// The exact decimal value rounded to extended precision; ∞ beyond its range.
Extended ToExtended(const Decimal& number) {
    if (number.digits.empty()) {
        return number.negative ? -0.0 : 0.0;
    }
    // Digits and a power of ten, no decimal point: independent of the locale.
    std::string plain = number.negative ? "-" : "";
    plain += number.digits;
    plain += 'e';
    plain += std::to_string(number.scale);
    return fp::FromDecimal(plain.c_str());
}

}  // namespace

double ReadNumber(std::string_view text, std::string_view decimalSeparator) try {
    const fp::Environment environment;
    Decimal number;
    if (!Reader(text, decimalSeparator).Read(number)) {
        NotANumber(text);
    }
    const Extended value = ToExtended(number);
    // The conversion raises the overflow flag beyond the extended range and
    // the underflow one below it; neither may reach the next operation.
    fp::ClearFaults();
    if (IsInf(value)) {
        NotANumber(text);
    }
    return fp::ToDouble(value);
} catch (const fp::Fault& fault) {
    ThrowModelFault(fault);
}

}  // namespace kadenzor
