// Prints a digest of the transcripts of the differential inputs, for the
// build of the core it is linked with: builds for other processors must
// print the same as the software path on x86. With --transcripts it prints
// the transcripts themselves instead, each as its length in bytes on a line
// and then its text, for differential_compare.
// Usage: differential_digest <fuzz/corpus folder> <random inputs> [--transcripts]
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#endif

#include "tests/differential/inputs.h"

namespace {

void Print(const std::string& transcript) {
    std::printf("%zu\n", transcript.size());
    std::fwrite(transcript.data(), 1, transcript.size(), stdout);
}

}  // namespace

int main(int argc, char** argv) {
    const bool transcripts = argc == 4 && std::string_view(argv[3]) == "--transcripts";
    if (argc != 3 && !transcripts) {
        std::fprintf(stderr, "usage: %s <corpus folder> <random inputs> [--transcripts]\n",
                     argv[0]);
        return 2;
    }
#if defined(_WIN32)
    // Windows' stdout would write each "\n" as "\r\n": the transcripts go
    // out byte for byte.
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    std::uint64_t digest = differential::kDigestStart;
    const auto add = [&](const differential::Input& input) {
        const std::string transcript = kadenzor::Transcript(input);
        if (transcripts) {
            Print(transcript);
        } else {
            digest = differential::Digest(digest, transcript);
        }
    };
    for (const differential::Input& input : differential::FixedInputs(argv[1])) {
        add(input);
    }
    const std::uint64_t count = std::strtoull(argv[2], nullptr, 10);
    for (std::uint64_t i = 0; i < count; ++i) {
        add(differential::RandomInput(KADENZOR_DIFFERENTIAL_SEED, i));
    }
    if (!transcripts) {
        std::printf("%016llx\n", static_cast<unsigned long long>(digest));
    }
    return 0;
}
