#pragma once

#include <fstream>
#include <string>

namespace kadenzor {

// The resident memory of this process in kB (VmRSS in /proc/self/status), or
// -1 where it cannot be read.
inline long ResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            long kilobytes = 0;
            status >> kilobytes;
            return kilobytes;
        }
        status.ignore(4096, '\n');
    }
    return -1;
}

}  // namespace kadenzor
