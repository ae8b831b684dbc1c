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

}  // namespace kadenzor
