#include "runtime/shell/shell_support.h"

#include <cerrno>
#include <csignal>
#include <string>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quillon::shell {

namespace {

// Runs in the grandchild, between fork and exec: only async-signal-safe calls.
[[noreturn]] void ExecOpener(char* const argv[]) {
    setsid();
    const int null = open("/dev/null", O_RDWR);
    if (null >= 0) {
        dup2(null, STDIN_FILENO);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
    }
    // Neither our descriptors (the display connection) nor our signal
    // choices belong to the browser.
    closefrom(3);
    signal(SIGPIPE, SIG_DFL);
    signal(SIGCHLD, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    execvp(argv[0], argv);
    _exit(127);
}

}  // namespace

void OpenWebPage(std::string_view address) {
    // Everything the children need is built before fork: allocating after
    // fork is not safe in a process that may have other threads.
    std::string program = "xdg-open";
    std::string argument(address);
    char* argv[] = {program.data(), argument.data(), nullptr};

    const pid_t middle = fork();
    if (middle < 0) return;
    if (middle == 0) {
        // The middle child exits at once, so the opener is adopted by init
        // and reaped there, and we only wait for this short-lived process.
        const pid_t opener = fork();
        if (opener == 0) ExecOpener(argv);
        _exit(opener < 0 ? 1 : 0);
    }
    while (waitpid(middle, nullptr, 0) < 0 && errno == EINTR) {
    }
}

}  // namespace quillon::shell
