#include "runtime/fltk/fatal_error.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#include <FL/x.H>
#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "runtime/fltk/look.h"
#include "runtime/fltk/text_layout.h"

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

std::string FatalText(std::string_view message) {
    std::string text = "运行时出错!\n\n错误信息：";
    text += message;
    return text;
}

// The error box: an error icon, the text and one OK button.
class ErrorBox : public Fl_Window {
public:
    explicit ErrorBox(std::string text) : Fl_Window(380, 150, "错误"), text_(std::move(text)) {
        auto* ok = new Fl_Button(w() - 100, h() - 40, 84, 26, "确定");
        ok->labelfont(kGuiFont);
        ok->labelsize(kGuiFontSize);
        ok->callback([](Fl_Widget* button, void*) { button->window()->hide(); });
        end();
        set_modal();
        color(FaceColour());
    }

    void draw() override {
        Fl_Window::draw();
        // A red disc with a white cross: the platform's error icon.
        fl_color(fl_rgb_color(210, 40, 40));
        fl_pie(20, 20, 32, 32, 0, 360);
        fl_color(FL_WHITE);
        fl_line_style(FL_SOLID, 3);
        fl_line(29, 29, 43, 43);
        fl_line(43, 29, 29, 43);
        fl_line_style(0);
        fl_color(FL_BLACK);
        fl_font(kGuiFont, kGuiFontSize);
        int top = 24;
        for (const auto& line : WrapText(text_, w() - 90, PlainTextWidth)) {
            DrawPlainText(line, 68, top + fl_height() - fl_descent());
            top += fl_height();
        }
    }

private:
    std::string text_;
};

void ShowErrorBox(const std::string& text) {
    if (displayLost) return;
    if (!fl_display) {
        Display* display = XOpenDisplay(nullptr);
        if (!display) return;
        fl_open_display(display);
        SetUpLook();
    }
    for (Fl_Window* w = Fl::first_window(); w; w = Fl::next_window(w)) w->set_non_modal();
    ErrorBox box(text);
    box.show();
    while (box.shown()) Fl::wait();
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
    const std::string text = FatalText(message);
    WriteToStderr(text + "\n");
    ShowErrorBox(text);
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

void InstallDisplayLossHandlers() {
    Fl::fatal = FatalFromToolkit;
    XSetIOErrorHandler(DisplayIoError);
    XSetErrorHandler(DisplayRequestError);
}

}  // namespace quillon::runtime
