// The program as GUI tests drive it: the same start-up, plus a state probe
// answering on standard input and output.
#include "app/program_main.h"
#include "handlers/handler_table.h"
#include "runtime/application.h"
#include "runtime/probe/state_probe.h"

int main() {
    static const auto handlers = quillon::handlers::ProgramHandlers();
    quillon::runtime::InstallStateProbe(handlers);
    const int result = quillon::ProgramMain();
    quillon::runtime::RunExitWork();
    return result;
}
