#pragma once

#include "runtime/handler_registry.h"
#include "window/window_definition.h"

namespace quillon {

// The program's entry routine: the whole run, from start-up to the end of the
// message loop.
int ProgramMain();
// The same run over another definition and handlers, for test programs that
// break one of them on purpose.
int ProgramMain(const window::WindowDefinition& definition, runtime::HandlerRegistry handlers);

}  // namespace quillon
