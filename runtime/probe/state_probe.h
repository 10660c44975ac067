// Lets GUI tests ask the running program what it shows and holds, one
// request line on standard input, one answer on standard output.
#pragma once

#include "runtime/handler_registry.h"

namespace quillon::runtime {

// `handlers` must outlive the program's run; requests may time them by name.
void InstallStateProbe(const HandlerRegistry& handlers);

}  // namespace quillon::runtime
