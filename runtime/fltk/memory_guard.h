#pragma once

namespace quillon::runtime {

// Links the program's allocation functions in; calling it does nothing else.
void InstallMemoryGuard();

}  // namespace quillon::runtime
