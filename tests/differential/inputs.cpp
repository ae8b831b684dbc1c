#include "tests/differential/inputs.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string_view>

#include "tests/split_mix64.h"

namespace differential {
namespace {

// Seeded draws of the shapes the inputs need.
class Random : public kadenzor::testing::SplitMix64 {
public:
    using SplitMix64::SplitMix64;
    // In [low, high].
    std::int64_t Between(std::int64_t low, std::int64_t high) {
        return low + static_cast<std::int64_t>(Next() % static_cast<std::uint64_t>(high - low + 1));
    }
    bool OneIn(int n) { return Next() % static_cast<std::uint64_t>(n) == 0; }
};

std::string Digits(Random& random, int count) {
    std::string digits;
    for (int i = 0; i < count; ++i) {
        digits += static_cast<char>('0' + random.Between(0, 9));
    }
    return digits;
}

// A decimal text with a comma and an exponent, anywhere from below the
// smallest extended denormal to beyond the largest extended value.
std::string AnyNumberText(Random& random) {
    std::string text = random.OneIn(8) ? "-" : "";
    const int count = random.OneIn(10) ? static_cast<int>(random.Between(22, 60))
                                       : static_cast<int>(random.Between(1, 21));
    std::string digits = Digits(random, count);
    const auto comma = static_cast<std::size_t>(random.Between(0, count));
    // A character, not the literal ",": GCC 12 at -O3 falsely warns
    // (-Wrestrict, GCC bug 105329) on inserting a literal.
    digits.insert(comma, 1, ',');
    text += digits;
    if (random.OneIn(12)) {
        // 2^63 + (2j + 1) · 2^10 − 0.5: a tie at 64 bits whose even side
        // decides a tie for the double.
        const auto j = static_cast<std::uint64_t>(random.Between(0, (std::int64_t{1} << 40) - 1));
        return std::to_string((std::uint64_t{1} << 63) + (2 * j + 1) * 1024 - 1) + ",5";
    }
    std::int64_t exponent = 0;
    switch (random.Between(0, 5)) {
        case 0:
            exponent = random.Between(-4975, 4945);
            break;
        case 1:
            exponent = random.Between(-4960, -4925);  // extended denormals
            break;
        case 2:
            exponent = random.Between(4920, 4935);  // the top of the extended range
            break;
        case 3:
            exponent = random.Between(-340, -300);  // double denormals
            break;
        case 4:
            exponent = random.Between(300, 312);  // the top of the double range
            break;
        default:
            exponent = random.Between(-5, 5);
            break;
    }
    text += 'e' + std::to_string(exponent);
    return text;
}

// A field text as a runner types it: digits, perhaps a comma and decimals.
std::string PlainText(Random& random, int whole, int decimals) {
    std::string text = std::to_string(random.Between(0, whole));
    if (decimals > 0 && !random.OneIn(3)) {
        text += ',' + Digits(random, static_cast<int>(random.Between(1, decimals)));
    }
    return text;
}

// Any double from its bits: a random sign, exponent and fraction.
double AnyDouble(Random& random) {
    std::uint64_t bits = random.Next();
    if (random.OneIn(4)) {
        bits &= ~(std::uint64_t{0x7FF} << 52);  // a denormal
    }
    const auto v = std::bit_cast<double>(bits);
    return v != v || v - v != 0 ? 0.0 : v;  // finite: the readers give nothing else
}

double Distance(Random& random) {
    constexpr std::array kTargets = {3.0, 5.0, 7.5, 10.0, 21.0975, 42.195, 35.0};
    switch (random.Between(0, 9)) {
        case 0:
            return AnyDouble(random);
        case 1:
            return kTargets.at(static_cast<std::size_t>(random.Between(0, kTargets.size() - 1)));
        case 2:  // around the switch between the paths
            return 35.0 + static_cast<double>(random.Between(-1000, 1000)) * 1e-6;
        case 3:
            return -static_cast<double>(random.Between(1, 100000)) / 1000.0;
        default:
            return static_cast<double>(random.Between(1, 300000)) / 1000.0;
    }
}

double Duration(Random& random) {
    switch (random.Between(0, 7)) {
        case 0:
            return AnyDouble(random);
        case 1:
            return 0.0;
        case 2:  // around 100 hours
            return 359990.0 + static_cast<double>(random.Between(0, 20000)) / 1000.0;
        default:
            return static_cast<double>(random.Between(1, 50000000)) / 1000.0;
    }
}

Input FromFields(std::vector<std::string> fields) {
    fields.resize(4);
    return {fields[0], fields[1], fields[2], fields[3], 10.0, 2700.0, 25};
}

// The field texts of a calculate_command corpus file as its fuzz target reads
// them with libFuzzer's FuzzedDataProvider: the last three bytes are numbers
// (the slider, the separator, the huge field), taken from the end; the texts
// come from the front, each ended by a backslash and one other byte, while two
// backslashes stand for one.
std::vector<std::string> CommandFieldTexts(std::string_view bytes) {
    bytes.remove_suffix(std::min<std::size_t>(bytes.size(), 3));
    std::vector<std::string> fields(1);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\\' && i + 1 < bytes.size()) {
            ++i;
            if (bytes[i] != '\\') {
                fields.emplace_back();
                continue;
            }
        }
        fields.back() += bytes[i];
    }
    return fields;
}

std::string FileText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace

Input RandomInput(std::uint64_t seed, std::uint64_t index) {
    Random random(seed ^ (index * 0xD1B54A32D192ED03U));
    Input input;
    if (random.OneIn(3)) {
        input.distance = AnyNumberText(random);
        input.hours = random.OneIn(2) ? AnyNumberText(random) : PlainText(random, 30, 0);
    } else {
        input.distance = PlainText(random, random.OneIn(4) ? 200 : 50, 4);
        input.hours = PlainText(random, 12, 0);
    }
    input.minutes = PlainText(random, 59, 0);
    input.seconds = PlainText(random, 59, 2);
    input.d = Distance(random);
    input.t = Duration(random);
    input.position = static_cast<int>(index % 51);
    return input;
}

std::vector<Input> FixedInputs(const std::string& corpusDir) {
    std::vector<Input> inputs;
    // The worked examples and faults of the prediction tests.
    const std::array<std::array<double, 2>, 12> runs = {{{10, 2700},
                                                         {42.195, 10800},
                                                         {35, 10800},
                                                         {34.99, 10800},
                                                         {1e-300, 2700},
                                                         {4e-309, 2700},
                                                         {4e-309, 0},
                                                         {-4e-309, 2700},
                                                         {-10, 2700},
                                                         {-5, -2700},
                                                         {21.0975, 1e308},
                                                         {35, 1.7e308}}};
    for (const auto& [d, t] : runs) {
        for (int p = 0; p <= 50; ++p) {
            inputs.push_back({"10", "0", "45", "0", d, t, p});
        }
    }
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(corpusDir)) {
        if (entry.is_regular_file()) {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    for (const auto& path : files) {
        const std::string text = FileText(path);
        const std::string target = path.parent_path().filename().string();
        if (target == "time_text") {
            std::array<char, 8> bytes = {};
            std::memcpy(bytes.data(), text.data(), std::min(text.size(), bytes.size()));
            std::uint64_t bits = 0;
            for (std::size_t i = 0; i < bytes.size(); ++i) {  // little-endian
                bits |= std::uint64_t{static_cast<unsigned char>(bytes.at(i))} << (8 * i);
            }
            Input input = FromFields({"10", "0", "45", "0"});
            input.t = std::bit_cast<double>(bits);
            inputs.push_back(input);
        } else if (target == "calculate_command") {
            inputs.push_back(FromFields(CommandFieldTexts(text)));
        } else {
            std::string comma = text;
            std::replace(comma.begin(), comma.end(), '.', ',');
            inputs.push_back(FromFields({text, text, "0", "0"}));
            inputs.push_back(FromFields({comma, "0", "0", comma}));
        }
    }
    return inputs;
}

std::uint64_t Digest(std::uint64_t hash, const std::string& text) {
    for (const char c : text) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211U;
    }
    return hash;
}

std::string Describe(const Input& input) {
    std::ostringstream out;
    out.precision(17);
    out << "fields \"" << input.distance << "\" \"" << input.hours << "\" \"" << input.minutes
        << "\" \"" << input.seconds << "\", prediction d = " << input.d << ", t = " << input.t
        << ", p = " << input.position;
    return out.str();
}

}  // namespace differential
