// The number reader against a model of the accepted form written apart from
// it. Input: one byte choosing the decimal separator modulo 3 (',', '.',
// U+066B; so the corpus starts its files with "0", "1" or "2"), then the text.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/exceptions.h"
#include "core/number_text.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/number_model.h"
#include "tests/core/stale_faults.h"

namespace kadenzor::fuzz {
namespace {

// One reading, whether a value, no number or an overflow, with the exception's message when it
// failed.
struct Outcome {
    ModelNumber::Kind kind = ModelNumber::Kind::NoNumber;
    double value = 0;
    std::string message;

    // Compares the value bit for bit, so +0 and -0 differ and a NaN equals itself.
    bool operator==(const Outcome& other) const {
        return kind == other.kind && message == other.message &&
               std::bit_cast<std::uint64_t>(value) == std::bit_cast<std::uint64_t>(other.value);
    }
};

// With staleFaults set, every floating-point flag is raised before the reader starts, so a reader
// that trusts the flags as it finds them would answer differently.
Outcome Read(std::string_view text, std::string_view separator, bool staleFaults) {
    if (staleFaults) {
        RaiseEveryFault();
    }
    try {
        return {ModelNumber::Kind::Value, ReadNumber(text, separator), ""};
    } catch (const EConvertError& e) {
        return {ModelNumber::Kind::NoNumber, 0, e.Message()};
    } catch (const EOverflow& e) {
        return {ModelNumber::Kind::Overflow, 0, e.Message()};
    } catch (const Exception& e) {
        // Fail aborts, so this path never falls off the end of the function.
        Fail("neither a number, nor no number, nor an overflow: " + e.Message(), text);
    }
}

void Check(std::string_view text, std::string_view separator) {
    const std::string shown = "separator " + std::string(separator) + ", text " + std::string(text);
    const Outcome outcome = Read(text, separator, false);
    // The same text must read the same whether or not flags were left raised.
    if (!(Read(text, separator, true) == outcome)) {
        Fail("stale floating-point flags change the reading", shown);
    }
    const ModelNumber model = ModelRead(text, separator);
    // The model decides acceptance alone. Only then are the message or the value checked, by kind.
    if (outcome.kind != model.kind) {
        Fail("accepted or rejected unlike the model", shown);
    }
    switch (model.kind) {
        case ModelNumber::Kind::NoNumber:
            // The message must carry the raw text, blanks included, exactly as NotANumberMessage
            // builds it.
            if (outcome.message != NotANumberMessage(text)) {
                Fail("message does not carry the text unchanged", outcome.message);
            }
            break;
        case ModelNumber::Kind::Overflow:
            if (outcome.message != "Gleitkommaüberlauf") {
                Fail("wrong overflow message", outcome.message);
            }
            break;
        case ModelNumber::Kind::Value:
            // Bit for bit, so that the sign of a zero counts too.
            if (std::bit_cast<std::uint64_t>(outcome.value) !=
                std::bit_cast<std::uint64_t>(model.value)) {
                Fail("value differs from the exact value rounded twice", shown);
            }
            break;
    }
}

}  // namespace
}  // namespace kadenzor::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kadenzor::fuzz;
    // An empty input has no separator byte, so it is skipped.
    if (size == 0) {
        return 0;
    }
    // A corpus byte '0' is 48, and 48 % 3 = 0 picks ","; '1' picks "." and '2' picks U+066B.
    const std::string_view separator = kSeparators.at(data[0] % kSeparators.size());
    Check(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1), separator);
    return 0;
}
