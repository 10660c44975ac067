// The private X server of the display-loss tests: which display numbers it
// counts as taken, and that a server it killed leaves no files behind, so
// that runs of the suite cannot use up the range.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <optional>
#include <string>

#include "gui_test.h"
#include "private_x_server.h"

namespace quillon::gui {
namespace {

bool Exists(const std::string& path) {
    return access(path.c_str(), F_OK) == 0;
}

// A pid that no process has: a child that has ended and been reaped.
pid_t DeadPid() {
    const pid_t pid = fork();
    if (pid == 0) _exit(0);
    int status = 0;
    waitpid(pid, &status, 0);
    return pid;
}

void WriteLock(int number, const std::string& text) {
    std::ofstream(DisplayLockPath(number)) << text;
}

std::string PidLockText(pid_t pid) {
    char text[16];
    std::snprintf(text, sizeof text, "%10d\n", static_cast<int>(pid));
    return text;
}

// A socket file on the display's path; listening or left as a killed
// server leaves it. Closed on destruction, the file stays.
class SocketFile {
public:
    SocketFile(int number, bool listening) : fd_(socket(AF_UNIX, SOCK_STREAM, 0)) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        DisplaySocketPath(number).copy(address.sun_path, sizeof address.sun_path - 1);
        if (fd_ < 0 || bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
            (listening && listen(fd_, 1) != 0)) {
            throw GuiError("cannot make a socket on " + DisplaySocketPath(number));
        }
        if (!listening) Close();
    }
    ~SocketFile() { Close(); }
    SocketFile(const SocketFile&) = delete;
    SocketFile& operator=(const SocketFile&) = delete;

private:
    void Close() {
        if (fd_ >= 0) close(fd_);
        fd_ = -1;
    }
    int fd_;
};

// A number in the range that no one has touched, with its files removed
// again at the end.
class UnusedDisplayNumber {
public:
    UnusedDisplayNumber() {
        for (int n = 200; n < 250; ++n) {
            if (!Exists(DisplayLockPath(n)) && !Exists(DisplaySocketPath(n))) {
                number_ = n;
                return;
            }
        }
        throw GuiError("every display number in 200..249 has files");
    }
    ~UnusedDisplayNumber() { Clear(); }
    UnusedDisplayNumber(const UnusedDisplayNumber&) = delete;
    UnusedDisplayNumber& operator=(const UnusedDisplayNumber&) = delete;

    int Number() const { return number_; }
    void Clear() const {
        unlink(DisplayLockPath(number_).c_str());
        unlink(DisplaySocketPath(number_).c_str());
    }

private:
    int number_ = -1;
};

TEST(PrivateXServer, ANumberIsTakenOnlyWhileItsServerLives) {
    if (!Exists("/tmp/.X11-unix")) GTEST_SKIP() << "/tmp/.X11-unix is missing";
    const UnusedDisplayNumber display;
    const int n = display.Number();
    struct Row {
        const char* files;
        std::string lock;  // empty: no lock file
        int socket;        // 0 none, 1 left behind, 2 listening
        bool taken;
    };
    const Row rows[] = {
        {"nothing", "", 0, false},
        {"lock of a process that has ended, socket left behind", PidLockText(DeadPid()), 1, false},
        {"lock of a living process", PidLockText(getpid()), 0, true},
        {"lock that names no pid", "garbage\n", 0, true},
        {"no lock, socket left behind", "", 1, false},
        {"no lock, a server listening on the socket", "", 2, true},
    };
    for (const Row& row : rows) {
        CheckRow(row.files, [&] {
            display.Clear();
            if (!row.lock.empty()) WriteLock(n, row.lock);
            std::optional<SocketFile> socket;
            if (row.socket > 0) socket.emplace(n, row.socket == 2);
            EXPECT_EQ(DisplayNumberInUse(n), row.taken);
        });
    }
}

TEST(PrivateXServer, StartsOverAKilledServersFilesAndRemovesItsOwn) {
    if (XvfbPath().empty()) GTEST_SKIP() << "Xvfb is not installed";
    if (!Exists("/tmp/.X11-unix")) GTEST_SKIP() << "/tmp/.X11-unix is missing";
    const UnusedDisplayNumber display;
    const int n = display.Number();
    WriteLock(n, PidLockText(DeadPid()));
    SocketFile stale(n, false);

    PrivateXServer server(n, n);
    EXPECT_EQ(server.Display(), ":" + std::to_string(n));
    EXPECT_EQ(LockOwner(n), server.Pid());
    server.Kill(SIGKILL);
    EXPECT_FALSE(Exists(DisplayLockPath(n)));
    EXPECT_FALSE(Exists(DisplaySocketPath(n)));
}

}  // namespace
}  // namespace quillon::gui
