// Starting, reading and ending the programs under measurement.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

namespace quillon::bench {

using Clock = std::chrono::steady_clock;

// A started program. With pipes, its standard input and output are ours to
// use; otherwise both go to /dev/null.
struct Child {
    pid_t pid = -1;
    int toChild = -1;
    int fromChild = -1;
};

Child Start(const std::string& path, bool withPipes);

// True while the child runs; reaps it once it has ended.
bool Running(Child& child);

// Asks the child to end, then makes it; closes our ends of its pipes.
void Stop(Child& child);

// The peak resident set size in KiB (VmHWM), or nothing if it cannot be read.
std::optional<long> PeakResidentKiB(pid_t pid);

// Line-at-a-time talk with a child over its pipes, each answer awaited at
// most `timeout`, so a stuck program ends the run with an error, not a hang.
class LineChannel {
public:
    explicit LineChannel(Child& child) : child_(child) {}
    bool Send(const std::string& line);
    std::optional<std::string> ReadLine(std::chrono::milliseconds timeout);
    bool Skip(std::size_t bytes, std::chrono::milliseconds timeout);

private:
    bool Fill(Clock::time_point deadline);

    Child& child_;
    std::string pending_;
};

}  // namespace quillon::bench
