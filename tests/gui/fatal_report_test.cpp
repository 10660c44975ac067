// The fatal error box on a real X server, and the fatal reports of a
// program that runs out of memory or finds no font. Each test has an Xvfb
// of its own: a box must not land on the shared display, and the work area
// set on the root window must not reach other tests.
// GoogleTest before Xlib, whose macros (None, Bool) break its headers.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "clipboard_server.h"
#include "gui_test.h"
#include "private_x_server.h"
#include "temp_dir.h"
#include "text_compare.h"

namespace quillon::gui {
namespace {

// Our own connection to a private server, closed before the server goes.
class Connection {
public:
    explicit Connection(const std::string& display) : display_(static_cast<::Display*>(OpenDisplay(display))) {}
    ~Connection() { XCloseDisplay(display_); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    ::Display* operator*() const { return display_; }
    int ScreenWidth() const { return DisplayWidth(display_, DefaultScreen(display_)); }
    int ScreenHeight() const { return DisplayHeight(display_, DefaultScreen(display_)); }

    // As a desktop with a task bar publishes it: the toolkit's screen size.
    void SetWorkArea(long x, long y, long w, long h) {
        long area[4] = {x, y, w, h};
        XChangeProperty(display_, DefaultRootWindow(display_), XInternAtom(display_, "_NET_WORKAREA", False),
                        XA_CARDINAL, 32, PropModeReplace, reinterpret_cast<unsigned char*>(area), 4);
        XSync(display_, False);
    }

private:
    ::Display* display_;
};

struct Box {
    unsigned long xid = 0;
    int x = 0, y = 0, width = 0, height = 0;
};

// The error box once it is shown; nothing when the program ended first or
// the time ran out.
std::optional<Box> WaitForBox(const Connection& x, const std::function<bool()>& running, milliseconds timeout) {
    const Clock::time_point deadline = Clock::now() + timeout;
    while (Clock::now() < deadline) {
        if (const ::Window box = FindViewableWindow(*x, "错误")) {
            XWindowAttributes attributes{};
            XGetWindowAttributes(*x, box, &attributes);
            int rootX = 0, rootY = 0;
            ::Window child = 0;
            XTranslateCoordinates(*x, box, DefaultRootWindow(*x), 0, 0, &rootX, &rootY, &child);
            return Box{box, rootX, rootY, attributes.width, attributes.height};
        }
        if (!running()) return std::nullopt;
        std::this_thread::sleep_for(20ms);
    }
    return std::nullopt;
}

// True once the box shows its error icon (a red disc at 20,20, 32 across)
// and some text beside it.
bool Painted(XInput& input, const Box& box) {
    const Image image = input.Capture(box.xid, box.width, box.height);
    const Rgb icon = image.Pixel(36, 24);
    if (icon.r < 150 || icon.g > 100 || icon.b > 100) return false;
    for (int y = 20; y < 60; ++y) {
        for (int x = 68; x < box.width - 20; ++x) {
            const Rgb p = image.Pixel(x, y);
            if (p.r < 80 && p.g < 80 && p.b < 80) return true;
        }
    }
    return false;
}

bool PaintedWithin(XInput& input, const Box& box, milliseconds timeout) {
    const Clock::time_point deadline = Clock::now() + timeout;
    while (!Painted(input, box)) {
        if (Clock::now() >= deadline) return false;
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

void ExpectInStderr(const std::string& err, std::initializer_list<const char*> parts) {
    for (const char* part : parts)
        EXPECT_NE(err.find(part), std::string::npos) << "missing \"" << part << "\" in stderr:\n" << err;
}

// A broken definition ends the program in the box before any window.
TEST(FatalBox, TheBoxIsCentredOnTheScreenAndClosesOnEnterSpaceOrEsc) {
    if (BrokenDefinitionProgramPath().empty()) GTEST_SKIP() << "quillon_broken_definition is not part of this build";
    if (XvfbPath().empty()) GTEST_SKIP() << "Xvfb is not installed";
    PrivateXServer server(150, 199);
    Connection x(server.Display());
    const int screenWidth = x.ScreenWidth(), screenHeight = x.ScreenHeight();
    // A task bar at the top: the box still centres on the whole screen.
    x.SetWorkArea(0, 60, screenWidth, screenHeight - 60);
    XInput input(server.Display());
    struct Row {
        const char* key;
        unsigned long keysym;
    };
    for (const Row& row :
         {Row{"Enter", XK_Return}, Row{"keypad Enter", XK_KP_Enter}, Row{"Space", XK_space}, Row{"Esc", XK_Escape}}) {
        CheckRow(row.key, [&] {
            ChildProcess program(BrokenDefinitionProgramPath(), ChildEnvironment(server.Display()));
            const std::optional<Box> box = WaitForBox(
                x, [&] { return program.Running(); }, 10s);
            ASSERT_TRUE(box) << "no error box (" << program.Describe() << "); stderr:\n" << program.Stderr();
            EXPECT_EQ(box->x, (screenWidth - box->width) / 2);
            EXPECT_EQ(box->y, (screenHeight - box->height) / 2);
            EXPECT_TRUE(PaintedWithin(input, *box, 5s));
            input.FocusWindow(box->xid);
            // A key that is not the button's leaves the box up.
            input.Key(XK_a, kNoModifier);
            std::this_thread::sleep_for(200ms);
            ASSERT_TRUE(program.Running()) << "the box closed on 'a'";
            input.Key(row.keysym, kNoModifier);
            EXPECT_EQ(program.WaitExit(5s), 255);
            ExpectInStderr(program.Stderr(), {"运行时出错!", "错误信息：载入窗口模板数据段出错!"});
        });
    }
}

// --- Out of memory ------------------------------------------------------------

// The child of this process that runs `program`: a session's program.
pid_t ChildRunning(const std::string& program) {
    const std::filesystem::path wanted = std::filesystem::canonical(program);
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::error_code error;
        if (std::filesystem::read_symlink(entry.path() / "exe", error) != wanted) continue;
        std::ifstream statFile(entry.path() / "stat");
        std::string stat;
        std::getline(statFile, stat);
        // "pid (name) state ppid ...": the name may hold spaces and parentheses.
        std::istringstream fields(stat.substr(stat.rfind(')') + 1));
        char state = 0;
        pid_t parent = 0;
        if (fields >> state >> parent && parent == getpid()) return static_cast<pid_t>(std::stol(name));
    }
    throw GuiError("no child of ours runs " + program);
}

// Caps a running process's address space `headroom` bytes above what it
// holds now.
void LimitAddressSpace(pid_t pid, std::size_t headroom) {
    std::ifstream statm("/proc/" + std::to_string(pid) + "/statm");
    unsigned long long pages = 0;
    if (!(statm >> pages)) throw GuiError("cannot read the size of process " + std::to_string(pid));
    const rlim_t bytes = pages * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + headroom;
    const rlimit limit{bytes, bytes};
    if (prlimit(pid, RLIMIT_AS, &limit, nullptr) != 0) throw GuiError("prlimit failed");
}

// A paste larger than the memory left: whichever allocation fails, ours or
// the toolkit's, the program ends in the box, not by a signal. With no
// memory left at all the box is built from what was held back for it.
TEST(FatalOutOfMemory, APasteBeyondTheMemoryLeftEndsInTheBox) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator holds more address space than any limit leaves";
#endif
    if (ProbeProgramPath().empty()) GTEST_SKIP() << "quillon_probe is not part of this build";
    if (XvfbPath().empty()) GTEST_SKIP() << "Xvfb is not installed";
    constexpr std::size_t kMiB = std::size_t{1} << 20;
    PrivateXServer server(150, 199);
    Connection x(server.Display());
    XInput input(server.Display());
    struct Row {
        const char* label;
        const char* control;
        std::size_t headroom;
        std::string text;
    };
    const std::string lines = Repeated("local_ip = 127.0.0.1\r\n", 96 * kMiB);
    const Row rows[] = {
        {"lines into the output box", kOutputEdit, 32 * kMiB, lines},
        {"one line into a field", "编辑框17", 32 * kMiB, Repeated("server_addr=192.168.1.100 中文 ", 96 * kMiB)},
        {"no memory left at all", kOutputEdit, 0, lines.substr(0, kMiB)},
    };
    for (const Row& row : rows) {
        CheckRow(row.label, [&] {
            SessionOptions options;
            options.display = server.Display();
            GuiSession s(options);
            s.Click(row.control);
            ASSERT_EQ(s.Focus(), row.control);
            LimitAddressSpace(ChildRunning(ProbeProgramPath()), row.headroom);
            ClipboardServer clipboard(server.Display(), row.text);
            s.SendKey(XK_v, kCtrl);
            const std::optional<Box> box = WaitForBox(
                x, [&] { return s.Running(); }, 60s);
            ASSERT_TRUE(box) << "no error box; stderr:\n" << s.Stderr();
            EXPECT_TRUE(PaintedWithin(input, *box, 5s)) << "the box was never painted";
            input.FocusWindow(box->xid);
            input.Key(XK_Return, kNoModifier);
            // Death by a signal throws.
            EXPECT_EQ(s.WaitExit(10s), 255);
            ExpectInStderr(s.Stderr(), {"错误信息：分配 ", " 字节内存失败!"});
            // Once: the report itself did not run out of memory again.
            EXPECT_EQ(Count(s.Stderr(), "运行时出错!"), 1u) << s.Stderr();
        });
    }
}

// --- No font ------------------------------------------------------------------

// The toolkit would print "Unable to find fonts" and exit with 1 at the
// first text; the box cannot be drawn either, so stderr carries the report.
TEST(FatalNoFont, WithoutAnyFontTheStartWindowFailsWithItsReason) {
    if (ProgramPath().empty()) GTEST_SKIP() << "quillon is not part of this build";
    if (XvfbPath().empty()) GTEST_SKIP() << "Xvfb is not installed";
    const TempDir dir("fonts");
    std::filesystem::create_directory(dir.Path() + "/no-fonts");
    const std::string header = "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n";
    struct Row {
        const char* label;
        std::string config;
    };
    const Row rows[] = {
        {"an empty configuration", dir.Write("empty.conf", header + "<fontconfig></fontconfig>\n")},
        {"only a directory without fonts",
         dir.Write("no-fonts.conf", header + "<fontconfig><dir>" + dir.Path() + "/no-fonts</dir><cachedir>" +
                                        dir.Path() + "/cache</cachedir></fontconfig>\n")},
    };
    PrivateXServer server(150, 199);
    for (const Row& row : rows) {
        CheckRow(row.label, [&] {
            std::vector<std::string> env = ChildEnvironment(server.Display());
            env.push_back("FONTCONFIG_FILE=" + row.config);
            const RunResult run = RunToExit(ProgramPath(), env, 10s);
            EXPECT_EQ(run.exitCode, 255);
            ExpectInStderr(run.stderrText, {"错误信息：载入启动窗口失败", "没有可用的字体"});
            EXPECT_EQ((run.stdoutText + run.stderrText).find("Unable to find fonts"), std::string::npos)
                << run.stdoutText << run.stderrText;
        });
    }
}

}  // namespace
}  // namespace quillon::gui
