/*
 * Runs the program, then its exit work, and returns the run's result.
 */
#include "app/program_main.h"
#include "runtime/application.h"

int main() {
    const int result = quillon::ProgramMain();
    quillon::runtime::RunExitWork();
    return result;
}
