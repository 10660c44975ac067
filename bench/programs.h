// The programs under measurement, started through the GUI tests' child
// process: every wait has a deadline, and a child left running is killed.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/gui/child_process.h"

namespace quillon::bench {

using gui::ChildProcess;
using gui::Clock;
using gui::GuiError;

// This process's whole environment, so the script's locale and display reach
// the programs unchanged.
std::vector<std::string> OwnEnvironment();

// The peak resident set size in KiB (VmHWM), or nothing if it cannot be read.
std::optional<long> PeakResidentKiB(pid_t pid);

}  // namespace quillon::bench
