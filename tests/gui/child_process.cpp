#include "child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

namespace quillon::gui {
namespace {

// A child that dies while we write its stdin must give us EPIPE, not kill us.
void IgnoreSigpipeOnce() {
    static std::once_flag once;
    std::call_once(once, [] { signal(SIGPIPE, SIG_IGN); });
}

std::string ErrnoText(std::string_view what) {
    return std::string(what) + ": " + std::strerror(errno);
}

int TempFile() {
    char name[] = "/tmp/quillon-gui-XXXXXX";
    int fd = mkostemp(name, O_CLOEXEC);
    if (fd < 0) throw GuiError(ErrnoText("mkostemp"));
    unlink(name);
    return fd;
}

std::string ReadWholeFile(int fd) {
    std::string text;
    if (fd < 0) return text;
    char chunk[4096];
    off_t offset = 0;
    for (;;) {
        ssize_t n = pread(fd, chunk, sizeof chunk, offset);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        text.append(chunk, static_cast<std::size_t>(n));
        offset += n;
    }
    return text;
}

void CloseFd(int& fd) {
    if (fd >= 0) close(fd);
    fd = -1;
}

int MillisecondsLeft(Clock::time_point deadline) {
    auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return 0;
    return left > 60000 ? 60000 : static_cast<int>(left);
}

// fork and exec rather than posix_spawn, for the parent-death signal: a
// test process killed by its timeout must not leave a window behind.
// Between fork and exec only async-signal-safe calls.
pid_t Spawn(const char* program, char* const* argv, char* const* envp, int in, int out, int err, int& error) {
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) {
        error = errno;
        return -1;
    }
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid < 0) {
        error = errno;
        close(report[0]);
        close(report[1]);
        return -1;
    }
    if (pid == 0) {
        if (dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) _exit(127);
        // Default signal handling whatever the test process set.
        struct sigaction byDefault {};
        byDefault.sa_handler = SIG_DFL;
        for (int sig : {SIGPIPE, SIGTERM, SIGINT}) sigaction(sig, &byDefault, nullptr);
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent) _exit(127);
        execve(program, argv, envp);
        int failure = errno;
        ssize_t ignored = write(report[1], &failure, sizeof failure);
        (void)ignored;
        _exit(127);
    }
    close(report[1]);
    int failure = 0;
    ssize_t n;
    do {
        n = read(report[0], &failure, sizeof failure);
    } while (n < 0 && errno == EINTR);
    close(report[0]);
    if (n == static_cast<ssize_t>(sizeof failure)) {
        waitpid(pid, nullptr, 0);
        error = failure;
        return -1;
    }
    return pid;
}

}  // namespace

std::string OwnDisplay() {
    const char* display = std::getenv("DISPLAY");
    return display ? display : "";
}

std::vector<std::string> ChildEnvironment(const std::string& display) {
    std::vector<std::string> env;
    for (const char* name : {"PATH", "HOME", "XAUTHORITY", "ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
        if (const char* value = std::getenv(name)) env.push_back(std::string(name) + "=" + value);
    }
    if (!std::getenv("PATH")) env.emplace_back("PATH=/usr/local/bin:/usr/bin:/bin");
    env.emplace_back("LANG=C.UTF-8");
    if (!display.empty()) env.push_back("DISPLAY=" + display);
    return env;
}

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& environment, Stdout stdoutMode)
    : program_(program) {
    IgnoreSigpipeOnce();
    int inPipe[2] = {-1, -1};
    int outPipe[2] = {-1, -1};
    if (pipe2(inPipe, O_CLOEXEC) != 0) throw GuiError(ErrnoText("pipe2"));
    if (stdoutMode == Stdout::kPipe) {
        if (pipe2(outPipe, O_CLOEXEC) != 0) {
            close(inPipe[0]);
            close(inPipe[1]);
            throw GuiError(ErrnoText("pipe2"));
        }
    } else {
        stdoutFileFd_ = TempFile();
    }
    stderrFd_ = TempFile();

    std::vector<char*> argv{const_cast<char*>(program_.c_str()), nullptr};
    std::vector<char*> envp;
    for (const std::string& entry : environment) envp.push_back(const_cast<char*>(entry.c_str()));
    envp.push_back(nullptr);

    int rc = 0;
    pid_ = Spawn(program_.c_str(), argv.data(), envp.data(), inPipe[0],
                 stdoutMode == Stdout::kPipe ? outPipe[1] : stdoutFileFd_, stderrFd_, rc);
    close(inPipe[0]);
    if (outPipe[1] >= 0) close(outPipe[1]);
    stdinFd_ = inPipe[1];
    stdoutFd_ = outPipe[0];
    if (pid_ < 0) {
        CloseFd(stdinFd_);
        CloseFd(stdoutFd_);
        CloseFd(stdoutFileFd_);
        CloseFd(stderrFd_);
        throw GuiError("cannot start " + program_ + ": " + std::strerror(rc));
    }
}

ChildProcess::~ChildProcess() {
    CloseStdin();
    if (Running()) {
        // Closing stdin lets a probe end on its own; give it a moment.
        for (int i = 0; i < 20 && Running(); ++i) std::this_thread::sleep_for(milliseconds(5));
        if (Running()) Kill();
    }
    CloseFd(stdoutFd_);
    CloseFd(stdoutFileFd_);
    CloseFd(stderrFd_);
}

bool ChildProcess::Reap(int options) {
    if (waitStatus_ || pid_ < 0) return true;
    int status = 0;
    pid_t r;
    do {
        r = waitpid(pid_, &status, options);
    } while (r < 0 && errno == EINTR);
    if (r == pid_) {
        waitStatus_ = status;
        return true;
    }
    return false;
}

bool ChildProcess::Running() {
    return !Reap(WNOHANG);
}

void ChildProcess::Kill() {
    if (waitStatus_ || pid_ < 0) return;
    kill(pid_, SIGKILL);
    Reap(0);
}

void ChildProcess::Write(std::string_view bytes) {
    while (!bytes.empty()) {
        if (stdinFd_ < 0) ThrowClosed("writing to its stdin (already closed)");
        ssize_t n = write(stdinFd_, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ThrowClosed("writing to its stdin");
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

void ChildProcess::CloseStdin() {
    CloseFd(stdinFd_);
}

std::string ChildProcess::ReadLine(Clock::time_point deadline) {
    std::size_t end;
    while ((end = buffered_.find('\n')) == std::string::npos) Fill(deadline);
    std::string line = buffered_.substr(0, end);
    buffered_.erase(0, end + 1);
    return line;
}

std::string ChildProcess::ReadExact(std::size_t count, Clock::time_point deadline) {
    while (buffered_.size() < count) Fill(deadline);
    std::string bytes = buffered_.substr(0, count);
    buffered_.erase(0, count);
    return bytes;
}

void ChildProcess::Fill(Clock::time_point deadline) {
    if (stdoutFd_ < 0) throw GuiError("the standard output of " + program_ + " is not a pipe");
    for (;;) {
        pollfd pfd{stdoutFd_, POLLIN, 0};
        int ready = poll(&pfd, 1, MillisecondsLeft(deadline));
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) throw GuiError(ErrnoText("poll"));
        if (ready == 0) {
            throw GuiError("no answer from " + program_ + " in time (" + Describe() + "); stderr:\n" + Stderr());
        }
        char chunk[65536];
        ssize_t n = read(stdoutFd_, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) ThrowClosed("reading its stdout");
        buffered_.append(chunk, static_cast<std::size_t>(n));
        return;
    }
}

void ChildProcess::ThrowClosed(std::string_view what) {
    // The child probably ended; let it finish so the message can say how.
    for (int i = 0; i < 100 && Running(); ++i) std::this_thread::sleep_for(milliseconds(10));
    throw GuiError(program_ + " went away while " + std::string(what) + " (" + Describe() + "); stderr:\n" + Stderr());
}

int ChildProcess::WaitExit(milliseconds timeout) {
    Clock::time_point deadline = Clock::now() + timeout;
    while (Running()) {
        if (Clock::now() >= deadline) {
            Kill();
            throw GuiError(program_ + " did not exit within " + std::to_string(timeout.count()) +
                           " ms and was killed; stderr:\n" + Stderr());
        }
        std::this_thread::sleep_for(milliseconds(5));
    }
    if (!waitStatus_ || !WIFEXITED(*waitStatus_)) {
        throw GuiError(program_ + " did not exit normally (" + Describe() + "); stderr:\n" + Stderr());
    }
    return WEXITSTATUS(*waitStatus_);
}

std::string ChildProcess::Describe() {
    if (Running()) return "running";
    if (!waitStatus_) return "not started";
    if (WIFEXITED(*waitStatus_)) return "exit code " + std::to_string(WEXITSTATUS(*waitStatus_));
    if (WIFSIGNALED(*waitStatus_)) {
        int sig = WTERMSIG(*waitStatus_);
        return "killed by signal " + std::to_string(sig) + " (" + strsignal(sig) + ")";
    }
    return "wait status " + std::to_string(*waitStatus_);
}

std::string ChildProcess::Stderr() const {
    return ReadWholeFile(stderrFd_);
}

std::string ChildProcess::StdoutFile() const {
    return ReadWholeFile(stdoutFileFd_);
}

RunResult RunToExit(const std::string& program, const std::vector<std::string>& environment, milliseconds timeout) {
    ChildProcess child(program, environment, ChildProcess::Stdout::kFile);
    child.CloseStdin();
    RunResult result;
    result.exitCode = child.WaitExit(timeout);
    result.stderrText = child.Stderr();
    result.stdoutText = child.StdoutFile();
    return result;
}

}  // namespace quillon::gui
