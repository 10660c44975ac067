// An Xvfb of a test's own, on a display number nobody else uses, for tests
// that take the X server away from a running program. Header only: the
// GUI test target compiles nothing but the harness and *_test.cpp files.
#pragma once

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <limits>
#include <string>
#include <thread>

#include "child_process.h"
#include "x_input.h"

namespace quillon::gui {

using namespace std::chrono_literals;

inline std::string XvfbPath() {
    for (const char* path : {"/usr/bin/Xvfb", "/usr/local/bin/Xvfb"}) {
        if (access(path, X_OK) == 0) return path;
    }
    return "";
}

inline std::string DisplayLockPath(int number) {
    return "/tmp/.X" + std::to_string(number) + "-lock";
}
inline std::string DisplaySocketPath(int number) {
    return "/tmp/.X11-unix/X" + std::to_string(number);
}

// The pid a server wrote into its lock file: ten digits padded with spaces.
// 0 when the file is missing; -1 when it cannot be read as a pid.
inline pid_t LockOwner(int number) {
    const int fd = open(DisplayLockPath(number).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT ? 0 : -1;
    char text[16] = {};
    const ssize_t n = read(fd, text, sizeof text - 1);
    close(fd);
    if (n <= 0) return -1;
    char* end = nullptr;
    const long pid = std::strtol(text, &end, 10);
    if (end == text || pid <= 0 || pid > std::numeric_limits<pid_t>::max()) return -1;
    return static_cast<pid_t>(pid);
}

// A unix socket that nothing listens on refuses the connection; the file of
// a server that was killed stays behind like that.
inline bool SocketAnswers(int number) {
    const std::string path = DisplaySocketPath(number);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return true;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    const bool answers = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 ||
                         (errno != ECONNREFUSED && errno != ENOENT);
    close(fd);
    return answers;
}

// A number is taken while the process named in its lock lives, or while a
// server without a lock answers on its socket. A lock whose process is gone
// is free: Xvfb replaces such a lock and socket itself.
inline bool DisplayNumberInUse(int number) {
    const pid_t owner = LockOwner(number);
    if (owner < 0) return true;
    if (owner > 0 && !(kill(owner, 0) < 0 && errno == ESRCH)) return true;
    return SocketAnswers(number);
}

// A viewable top-level window titled `title`, or 0.
inline ::Window FindViewableWindow(::Display* display, const std::string& title) {
    ::Window root = DefaultRootWindow(display), parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, root, &root, &parent, &children, &count)) return 0;
    ::Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes{};
        if (!XGetWindowAttributes(display, children[i], &attributes) || attributes.map_state != IsViewable) continue;
        // The toolkit may store the title as UTF8_STRING, which XFetchName refuses.
        Atom type = 0;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* value = nullptr;
        if (XGetWindowProperty(display, children[i], XA_WM_NAME, 0, 1024, False, AnyPropertyType, &type, &format,
                               &items, &after, &value) == Success &&
            value) {
            if (format == 8 && std::string(reinterpret_cast<char*>(value), items) == title) found = children[i];
            XFree(value);
        }
    }
    if (children) XFree(children);
    return found;
}

class PrivateXServer {
public:
    // Tries the numbers first..last, starting at one picked from our pid so
    // that two test runs at once rarely reach for the same number.
    PrivateXServer(int first, int last, milliseconds timeout = 10s) {
        const std::string xvfb = XvfbPath();
        if (xvfb.empty()) throw GuiError("Xvfb is not installed");
        PrepareXlib();
        const int count = last - first + 1;
        const int start = static_cast<int>(getpid() % count);
        for (int i = 0; i < count; ++i) {
            const int number = first + (start + i) % count;
            if (DisplayNumberInUse(number)) continue;
            if (TryStart(xvfb, number, timeout)) return;
        }
        throw GuiError("no free display number in " + std::to_string(first) + ".." + std::to_string(last));
    }

    ~PrivateXServer() { Kill(SIGKILL); }
    PrivateXServer(const PrivateXServer&) = delete;
    PrivateXServer& operator=(const PrivateXServer&) = delete;

    const std::string& Display() const { return display_; }
    int Number() const { return number_; }
    pid_t Pid() const { return pid_; }

    // Sends the signal and waits until the server has gone; one that is
    // still there after a few seconds gets SIGKILL.
    void Kill(int signal) {
        if (pid_ < 0) return;
        kill(pid_, signal);
        const Clock::time_point deadline = Clock::now() + 5s;
        while (!Reap(WNOHANG)) {
            if (Clock::now() >= deadline) {
                kill(pid_, SIGKILL);
                Reap(0);
                return;
            }
            std::this_thread::sleep_for(5ms);
        }
    }

    // Waits for a viewable top-level window titled `title`. Our own
    // connection is closed again before returning, so the server can be
    // killed afterwards without Xlib ending this process.
    bool WaitForWindow(const std::string& title, milliseconds timeout) {
        const Clock::time_point deadline = Clock::now() + timeout;
        ::Display* display = XOpenDisplay(display_.c_str());
        if (!display) throw GuiError("cannot open our own display " + display_);
        bool found = false;
        while (!found && Clock::now() < deadline) {
            found = FindViewableWindow(display, title) != 0;
            if (!found) std::this_thread::sleep_for(20ms);
        }
        XCloseDisplay(display);
        return found;
    }

private:
    bool TryStart(const std::string& xvfb, int number, milliseconds timeout) {
        const std::string display = ":" + std::to_string(number);
        const pid_t parent = getpid();
        const pid_t pid = fork();
        if (pid < 0) throw GuiError("fork failed for Xvfb");
        if (pid == 0) {
            const int null = open("/dev/null", O_RDWR);
            if (null >= 0) {
                dup2(null, STDIN_FILENO);
                dup2(null, STDOUT_FILENO);
                dup2(null, STDERR_FILENO);
            }
            // A test process that dies must not leave its server behind.
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (getppid() != parent) _exit(127);
            execl(xvfb.c_str(), xvfb.c_str(), display.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        pid_ = pid;
        number_ = number;
        const Clock::time_point deadline = Clock::now() + timeout;
        while (Clock::now() < deadline) {
            if (Reap(WNOHANG)) return false;  // the number was taken after all
            if (::Display* d = XOpenDisplay(display.c_str())) {
                XCloseDisplay(d);
                // Someone else's server may have answered on a number taken
                // in the meantime; ours is still running only if it got it.
                std::this_thread::sleep_for(50ms);
                if (Reap(WNOHANG)) return false;
                display_ = display;
                return true;
            }
            std::this_thread::sleep_for(20ms);
        }
        Kill(SIGKILL);
        throw GuiError("Xvfb on " + display + " did not accept connections in time");
    }

    // True once the child is gone (and then forgotten).
    bool Reap(int options) {
        if (pid_ < 0) return true;
        int status = 0;
        pid_t r;
        do {
            r = waitpid(pid_, &status, options);
        } while (r < 0 && errno == EINTR);
        if (r == pid_ || (r < 0 && errno == ECHILD)) {
            RemoveLeftovers(number_, pid_);
            pid_ = -1;
            return true;
        }
        return false;
    }

    // A server that was killed leaves its lock and socket behind. They are
    // removed only while the lock still names our server, which is gone by
    // now: a server that took the number since then has a lock of its own.
    // The socket goes first, as when a server ends by itself, so that no
    // one finds the number free while our socket is still there.
    static void RemoveLeftovers(int number, pid_t server) {
        if (LockOwner(number) != server) return;
        unlink(DisplaySocketPath(number).c_str());
        if (LockOwner(number) == server) unlink(DisplayLockPath(number).c_str());
    }

    pid_t pid_ = -1;
    int number_ = -1;
    std::string display_;
};

}  // namespace quillon::gui
