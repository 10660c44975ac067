// A program under test, started with a controlled environment: its standard
// input is a pipe we write, its standard output a pipe we read (or a file),
// its standard error a file we can read at any time. No call here can hang:
// every wait has a deadline, and a child still running at destruction is
// killed.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace quillon::gui {

// Anything the harness cannot do or the program did not answer as agreed.
// Tests let it escape: GoogleTest reports it as a failure with its message.
class GuiError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// "NAME=value" entries for a child. Starts from PATH, HOME, XAUTHORITY and
// sanitizer options of our own environment, LANG fixed to C.UTF-8, and
// DISPLAY as given (left out when empty).
std::vector<std::string> ChildEnvironment(const std::string& display);

// DISPLAY of this process, or "" when unset or empty.
std::string OwnDisplay();

class ChildProcess {
public:
    enum class Stdout { kPipe, kFile };

    ChildProcess(const std::string& program, const std::vector<std::string>& environment,
                 Stdout stdoutMode = Stdout::kPipe);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t Pid() const { return pid_; }
    const std::string& Program() const { return program_; }

    // Reaps the child if it has ended; true while it runs.
    bool Running();

    void Write(std::string_view bytes);
    void CloseStdin();

    // Standard output, through the pipe. Both throw on the deadline and when
    // the child closes its output.
    std::string ReadLine(Clock::time_point deadline);
    std::string ReadExact(std::size_t count, Clock::time_point deadline);

    // Exit code (0..255). On the timeout the child is killed and GuiError
    // thrown; death by a signal throws as well.
    int WaitExit(milliseconds timeout);

    std::string Stderr() const;
    std::string StdoutFile() const;  // only with Stdout::kFile

    // "exit code 3", "killed by signal 11 (Segmentation fault)" or "running".
    std::string Describe();

private:
    bool Reap(int options);
    void Fill(Clock::time_point deadline);  // at least one more byte into buffered_
    void Kill();
    [[noreturn]] void ThrowClosed(std::string_view what);

    std::string program_;
    pid_t pid_ = -1;
    int stdinFd_ = -1;
    int stdoutFd_ = -1;
    int stdoutFileFd_ = -1;
    int stderrFd_ = -1;
    std::string buffered_;
    std::optional<int> waitStatus_;
};

// Runs a program to its end with stdin closed; stderr and stdout captured.
struct RunResult {
    int exitCode = -1;
    std::string stderrText;
    std::string stdoutText;
};
RunResult RunToExit(const std::string& program, const std::vector<std::string>& environment, milliseconds timeout);

}  // namespace quillon::gui
