#pragma once

namespace quillon {

// The program's entry routine: the whole run, from start-up to the end of the
// message loop.
int ProgramMain();

}  // namespace quillon
