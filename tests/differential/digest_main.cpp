// Prints a digest of the transcripts of the differential inputs, for the
// build of the core it is linked with: builds for other processors must
// print the same as the software path on x86.
// Usage: differential_digest <fuzz/corpus folder> <random inputs>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "tests/differential/inputs.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <corpus folder> <random inputs>\n", argv[0]);
        return 2;
    }
    std::uint64_t digest = differential::kDigestStart;
    for (const differential::Input& input : differential::FixedInputs(argv[1])) {
        digest = differential::Digest(digest, kadenzor::Transcript(input));
    }
    const std::uint64_t count = std::strtoull(argv[2], nullptr, 10);
    for (std::uint64_t i = 0; i < count; ++i) {
        digest = differential::Digest(
            digest, kadenzor::Transcript(differential::RandomInput(KADENZOR_DIFFERENTIAL_SEED, i)));
    }
    std::printf("%016llx\n", static_cast<unsigned long long>(digest));
    return 0;
}
