/*
 * Copies this process's environment into strings for starting children, and reads a process's peak
 * memory from /proc, which works only while that process is alive.
 */
#include "bench/programs.h"

#include <fstream>

extern char** environ;

namespace quillon::bench {

std::vector<std::string> OwnEnvironment() {
    std::vector<std::string> entries;
    for (char** entry = environ; *entry; ++entry) entries.emplace_back(*entry);
    return entries;
}

std::optional<long> PeakResidentKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    while (status >> key) {
        if (key == "VmHWM:") {
            long kib = 0;
            if (status >> kib) return kib;
            return std::nullopt;
        }
        // Drops the rest of the line, so the next word read is a key.
        status.ignore(1 << 20, '\n');
    }
    return std::nullopt;
}

}  // namespace quillon::bench
