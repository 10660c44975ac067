// The program as GUI tests drive it: the same start-up, plus a state probe
// answering on standard input and output.
#include "app/program_main.h"
#include "runtime/application.h"
#include "runtime/probe/state_probe.h"

int main() {
    quillon::runtime::InstallStateProbe();
    const int result = quillon::ProgramMain();
    quillon::runtime::RunExitWork();
    return result;
}
