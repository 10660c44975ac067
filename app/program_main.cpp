#include "app/program_main.h"

#include "handlers/handler_table.h"
#include "runtime/application.h"
#include "window/window_definition.h"

namespace quillon {
namespace {

// The program keeps no global state, so there is nothing to prepare or release.
void InitGlobals() {}
void FreeGlobals() {}

}  // namespace

int ProgramMain() {
    const auto& definition = window::MainWindowDefinition();
    runtime::StartRuntime(definition, handlers::ProgramHandlers());
    InitGlobals();
    runtime::RegisterExitWork(&FreeGlobals);
    runtime::LoadStartWindow(definition.window.name);
    runtime::RunMessageLoop();
    return 0;
}

}  // namespace quillon
