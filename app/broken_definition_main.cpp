// The program with a definition that binds an unknown handler: tests that
// start-up refuses it.
#include "handlers/handler_table.h"
#include "runtime/application.h"
#include "window/window_definition.h"

int main() {
    auto definition = quillon::window::MainWindowDefinition();
    definition.window.bindings.push_back({quillon::window::Event::Created, "OnNoSuchHandler"});
    quillon::runtime::StartRuntime(definition, quillon::handlers::ProgramHandlers());
    quillon::runtime::LoadStartWindow(definition.window.name);
    quillon::runtime::RunMessageLoop();
    quillon::runtime::RunExitWork();
    return 0;
}
