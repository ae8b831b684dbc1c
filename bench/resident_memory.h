#pragma once

#include <fstream>
#include <string>
#include <string_view>

namespace kadenzor {

// A figure of this process in kB from /proc/self/status (key such as
// "VmRSS:" or "VmSize:"), or -1 where it cannot be read.
inline long StatusKilobytes(std::string_view wanted) {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == wanted) {
            long kilobytes = 0;
            status >> kilobytes;
            return kilobytes;
        }
        status.ignore(4096, '\n');
    }
    return -1;
}

// The resident memory of this process in kB (VmRSS), or -1.
inline long ResidentKilobytes() { return StatusKilobytes("VmRSS:"); }

// AddressSanitizer reserves terabytes of address space and keeps freed memory
// in quarantine: no address-space limit can be set, and resident memory
// grows by itself.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSanitized = true;
#elif defined(__has_feature)
inline constexpr bool kSanitized = __has_feature(address_sanitizer);
#else
inline constexpr bool kSanitized = false;
#endif

}  // namespace kadenzor
