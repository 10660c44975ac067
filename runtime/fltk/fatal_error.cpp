#include "runtime/fltk/fatal_error.h"

#include <FL/Fl.H>
#include <X11/Xlib.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "runtime/fltk/fatal_error_box.h"

namespace quillon::runtime {
namespace {

constexpr int kExitCode = -1;
bool displayLost = false;

void WriteToStderr(std::string_view text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(STDERR_FILENO, text.data() + done, text.size() - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
}

constexpr std::string_view kFatalHead = "运行时出错!\n\n错误信息：";

std::string FatalText(std::string_view message) {
    std::string text(kFatalHead);
    text += message;
    return text;
}

void ShowErrorBox(std::string_view message) {
    if (displayLost) return;
    // A protocol error on the box's connection must not end the program
    // with another report, nor a lost server with the library's.
    InstallDisplayLossHandlers();
    ShowFatalErrorBox(FatalText(message));
}

[[noreturn]] void FatalFromToolkit(const char*, ...) {
    displayLost = true;
    Fatal("与显示服务器的连接已断开");
}

// A request the server refuses (a glyph run too long to draw, say) loses
// only that drawing; it is no reason to end the program.
int DisplayRequestError(Display*, XErrorEvent*) {
    return 0;
}

int DisplayIoError(Display*) {
    displayLost = true;
    Fatal("与显示服务器的连接已断开");
}

}  // namespace

void Fatal(std::string_view message) {
    // Nothing is allocated before the message is out, as running out of
    // memory ends here too. A fatal error while the box is up (memory gone
    // again, the display lost) ends the process at once.
    WriteToStderr(kFatalHead);
    WriteToStderr(message);
    WriteToStderr("\n");
    static std::atomic_flag reporting = ATOMIC_FLAG_INIT;
    if (!reporting.test_and_set()) ShowErrorBox(message);
    _exit(kExitCode);
}

void FatalOutOfMemory(std::size_t bytes) {
    char message[96];
    std::snprintf(message, sizeof message, "分配 %zu 字节内存失败!", bytes);
    Fatal(message);
}

void FatalNoDisplay() {
    // Only stderr names the display tried, for a user who started the program
    // over ssh: the box text stays that of any start window failure.
    const char* name = std::getenv("DISPLAY");
    std::string line = "无法打开显示：";
    if (!name) {
        line += "DISPLAY 未设置";
    } else if (!*name) {
        line += "DISPLAY 为空";
    } else {
        line += "DISPLAY=\"";
        line += name;
        line += "\"";
    }
    WriteToStderr(line + "\n");
    Fatal(kStartWindowError);
}

void FatalNoFont() {
    WriteToStderr("没有可用的字体：fontconfig 找不到任何能打开的字体\n");
    Fatal(kStartWindowError);
}

void InstallDisplayLossHandlers() {
    Fl::fatal = FatalFromToolkit;
    XSetIOErrorHandler(DisplayIoError);
    XSetErrorHandler(DisplayRequestError);
}

}  // namespace quillon::runtime
