// Lets GUI tests ask the running program what it shows and holds, one
// request line on standard input, one answer on standard output.
#pragma once

namespace quillon::runtime {

void InstallStateProbe();

}  // namespace quillon::runtime
