// Every handler under the name the window definition binds it by.
#pragma once

#include "runtime/handler_registry.h"

namespace quillon::handlers {

runtime::HandlerRegistry ProgramHandlers();

}  // namespace quillon::handlers
