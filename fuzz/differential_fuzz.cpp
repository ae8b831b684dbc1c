// The x87 path against the software path on any input. Input, read with
// libFuzzer's FuzzedDataProvider: from the end, the distance and the duration
// of a prediction straight from doubles and the position (0 to 50); from the
// front, four field texts (distance, hours, minutes, seconds), each ended by a
// backslash and one other byte.
// The two must read the same numbers and raise the same faults; a raw
// duration may differ in its last places (their logarithms and powers
// differ), by at most four units, and only then may its time text differ.

#include <fuzzer/FuzzedDataProvider.h>
#include <string>

#include "fuzz/fuzz_support.h"
#include "tests/differential/inputs.h"
#include "tests/differential/transcript_compare.h"

namespace kadenzor_soft {
std::string Transcript(const differential::Input& input);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider provider(data, size);
    differential::Input input;
    input.d = provider.ConsumeFloatingPoint<double>();
    input.t = provider.ConsumeFloatingPoint<double>();
    input.position = provider.ConsumeIntegralInRange(0, 50);
    for (std::string* field : {&input.distance, &input.hours, &input.minutes, &input.seconds}) {
        *field = provider.ConsumeRandomLengthString(1 << 12);
    }
    const std::string x87 = kadenzor::Transcript(input);
    const std::string soft = kadenzor_soft::Transcript(input);
    const differential::Agreement agreement = differential::CompareTranscripts(x87, soft);
    if (!agreement.textsEqual || agreement.maxUlps > 4) {
        kadenzor::fuzz::Fail(
            "the software path differs from the x87 path",
            differential::Describe(input) + "\nx87:\n" + x87 + "software:\n" + soft);
    }
    return 0;
}
