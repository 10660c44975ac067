#include "app/program_main.h"

#include <utility>

#include "handlers/handler_table.h"
#include "runtime/application.h"

namespace quillon {
namespace {

// The program keeps no global state, so there is nothing to prepare or release.
void InitGlobals() {}
void FreeGlobals() {}

}  // namespace

int ProgramMain() {
    return ProgramMain(window::MainWindowDefinition(), handlers::ProgramHandlers());
}

int ProgramMain(const window::WindowDefinition& definition, runtime::HandlerRegistry handlers) {
    runtime::StartRuntime(definition, std::move(handlers));
    InitGlobals();
    runtime::RegisterExitWork(&FreeGlobals);
    runtime::LoadStartWindow(definition.window.name);
    runtime::RunMessageLoop();
    return 0;
}

}  // namespace quillon
