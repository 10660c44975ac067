// The program with a definition that binds an unknown handler, or, with
// QUILLON_BREAK=control in its environment, with a start-up handler that
// reads a control the window lacks: tests that the runtime refuses both and
// says why.
#include <cstdlib>
#include <string_view>
#include <utility>

#include "app/program_main.h"
#include "handlers/handler_table.h"
#include "runtime/application.h"
#include "window/window_definition.h"

int main() {
    auto definition = quillon::window::MainWindowDefinition();
    auto handlers = quillon::handlers::ProgramHandlers();
    const char* breakage = std::getenv("QUILLON_BREAK");
    if (breakage && std::string_view(breakage) == "control") {
        handlers.events["OnMainWindowCreated"] = [](quillon::WindowRuntime& ui) {
            static_cast<void>(ui.Text("编辑框99"));
        };
    } else {
        definition.window.bindings.front().handler = "OnNoSuchHandler";
    }
    const int result = quillon::ProgramMain(definition, std::move(handlers));
    quillon::runtime::RunExitWork();
    return result;
}
