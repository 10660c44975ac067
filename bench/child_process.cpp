/*
 * Starts a child with posix_spawn, exchanges data with it over pipes, and ends it. Start fills a
 * Child with the pid and, if asked, our pipe ends; LineChannel writes lines to one end and gathers
 * bytes from the other in pending_, which ReadLine and Skip consume in order. Running and Stop
 * share the pid field: it returns to -1 once the child is reaped, so a number the system may reuse
 * is not signalled later. LineChannel keeps only a reference, so the Child must outlive it.
 */
#include "bench/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <thread>

extern char** environ;

namespace quillon::bench {

Child Start(const std::string& path, bool withPipes) {
    Child child;
    int in[2] = {-1, -1};
    int out[2] = {-1, -1};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (withPipes) {
        if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) return child;
        // dup2 clears close-on-exec on the copy, so descriptors 0 and 1 survive in the child while
        // the O_CLOEXEC originals close at exec.
        posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    }
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (withPipes) {
        // While we held out[1] open ourselves, read would not report end of file after the child's
        // death.
        close(in[0]);
        close(out[1]);
        if (failed) {
            close(in[1]);
            close(out[0]);
            return child;
        }
        child.toChild = in[1];
        child.fromChild = out[0];
        // A child that died must give us EPIPE, not kill the driver.
        signal(SIGPIPE, SIG_IGN);
    }
    if (!failed) child.pid = pid;
    return child;
}

bool Running(Child& child) {
    if (child.pid <= 0) return false;
    int status = 0;
    // WNOHANG returns 0 only while the child runs; the pid (now reaped) and -1 (an error) both
    // count as ended.
    const pid_t done = waitpid(child.pid, &status, WNOHANG);
    if (done == 0) return true;
    child.pid = -1;
    return false;
}

void Stop(Child& child) {
    if (child.toChild >= 0) close(child.toChild);
    if (child.fromChild >= 0) close(child.fromChild);
    child.toChild = child.fromChild = -1;
    if (child.pid <= 0) return;
    kill(child.pid, SIGTERM);
    // Allows about 2 seconds (200 waits of 10 ms) after SIGTERM; the blocking waitpid after
    // SIGKILL leaves no zombie.
    for (int i = 0; i < 200 && Running(child); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (Running(child)) {
        kill(child.pid, SIGKILL);
        waitpid(child.pid, nullptr, 0);
        child.pid = -1;
    }
}

std::optional<long> PeakResidentKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    while (status >> key) {
        if (key == "VmHWM:") {
            long kib = 0;
            if (status >> kib) return kib;
            return std::nullopt;
        }
        status.ignore(1 << 20, '\n');
    }
    return std::nullopt;
}

bool LineChannel::Send(const std::string& line) {
    std::string text = line + "\n";
    std::size_t done = 0;
    while (done < text.size()) {
        // A pipe may accept only part of the text, so the loop goes on from `done`.
        const ssize_t n = write(child_.toChild, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Appends the bytes of one successful read; false on timeout, end of file or error. An interrupted
// call retries with the time left, so signals cannot stretch the deadline.
bool LineChannel::Fill(Clock::time_point deadline) {
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return false;
        pollfd fd{child_.fromChild, POLLIN, 0};
        const int ready = poll(&fd, 1, static_cast<int>(left));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return false;
        char buffer[65536];
        const ssize_t n = read(child_.fromChild, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        pending_.append(buffer, static_cast<std::size_t>(n));
        return true;
    }
}

std::optional<std::string> LineChannel::ReadLine(std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        // Buffered text is searched before the deadline is checked, and whatever follows the
        // newline stays for the next call.
        const auto end = pending_.find('\n');
        if (end != std::string::npos) {
            std::string line = pending_.substr(0, end);
            pending_.erase(0, end + 1);
            return line;
        }
        if (!Fill(deadline)) return std::nullopt;
    }
}

bool LineChannel::Skip(std::size_t bytes, std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    while (pending_.size() < bytes)
        if (!Fill(deadline)) return false;
    pending_.erase(0, bytes);
    return true;
}

}  // namespace quillon::bench
