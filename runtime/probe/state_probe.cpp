#include "runtime/probe/state_probe.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>
#include <FL/x.H>
#include <X11/Xlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <sstream>
#include <string>

#include "runtime/application.h"
#include "runtime/fltk/edit_box.h"
#include "runtime/fltk/edit_menu.h"
#include "runtime/fltk/keyboard.h"
#include "runtime/fltk/live_window.h"
#include "runtime/fltk/look.h"
#include "runtime/fltk/output_box.h"
#include "runtime/fltk/tab_control.h"

namespace quillon::runtime {
namespace {

std::string pending;
// The program's handlers, so that a request can time one by name.
const HandlerRegistry* probeHandlers = nullptr;

void Write(const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(STDOUT_FILENO, text.data() + done, text.size() - done);
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

// True once every event the X server sent before this call has been handled
// and what it changed is painted. Events still waiting are left to the event
// loop that is running (the main loop, or a drop-down list's own loop).
bool CaughtUp() {
    if (!fl_display) return true;
    XSync(fl_display, False);
    if (XEventsQueued(fl_display, QueuedAlready) > 0) return false;
    Fl::flush();
    XSync(fl_display, False);
    return XEventsQueued(fl_display, QueuedAlready) == 0;
}

// Nanoseconds of one call, and of the call with the repaint it causes.
template <typename Work>
std::string Timed(Work&& work) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    work();
    const auto handled = Clock::now();
    Fl::flush();
    XSync(fl_display, False);
    const auto painted = Clock::now();
    std::ostringstream out;
    out << "ok " << std::chrono::duration_cast<std::chrono::nanoseconds>(handled - start).count() << ' '
        << std::chrono::duration_cast<std::chrono::nanoseconds>(painted - start).count() << '\n';
    return out.str();
}

// "time OnWebAppendClicked": runs a bound handler as its event would.
std::string TimeHandler(LiveWindow& live, const std::string& handler) {
    if (!probeHandlers) return "err nohandler\n";
    auto it = probeHandlers->events.find(handler);
    if (it == probeHandlers->events.end()) return "err nohandler\n";
    return Timed([&] { it->second(live.services); });
}

// "timepage 选择夹1 2": a page change as a header click makes it.
std::string TimePageChange(LiveWindow& live, const std::string& args) {
    const auto space = args.rfind(' ');
    if (space == std::string::npos) return "err usage\n";
    auto* tabs = dynamic_cast<TabControl*>(live.controls.Find(args.substr(0, space)));
    if (!tabs) return "err nocontrol\n";
    const int page = std::atoi(args.c_str() + space + 1);
    return Timed([&] { tabs->SelectPage(page); });
}

// "fill 编辑框1 1000000": that many bytes of configuration-like lines;
// "fillline 编辑框1 1000000": as many bytes in a single line.
std::string Fill(LiveWindow& live, const std::string& args, bool oneLine) {
    const auto space = args.rfind(' ');
    if (space == std::string::npos) return "err usage\n";
    const std::string name = args.substr(0, space);
    const auto bytes = static_cast<std::size_t>(std::strtoull(args.c_str() + space + 1, nullptr, 10));
    static const std::string lines = "local_ip = 127.0.0.1\r\n";
    static const std::string words = "local_ip = 127.0.0.1 ";
    const std::string& line = oneLine ? words : lines;
    std::string text;
    text.reserve(bytes + line.size());
    while (text.size() < bytes) text += line;
    text.resize(bytes);
    if (bytes > 0 && text.back() == '\r') text.back() = 'x';
    if (!live.controls.Find(name)) return "err nocontrol\n";
    live.services.SetText(name, text);
    return "ok\n";
}

std::string MeasureCaption(const std::string& hex) {
    if (hex.size() % 2 != 0) return "err usage\n";
    std::string text;
    for (std::size_t i = 0; i < hex.size(); i += 2)
        text.push_back(static_cast<char>(std::strtoul(hex.substr(i, 2).c_str(), nullptr, 16)));
    fl_font(kGuiFont, kGuiFontSize);
    return "ok " + std::to_string(PlainTextWidth(text)) + " " + std::to_string(fl_height()) + "\n";
}

// Test hook: "editmenu" answers "ok 0" while no edit menu is open, else
// "ok 1 <items> <x> <y> <w> <h>": a digit per item, 1 enabled and 0 greyed,
// then the menu's rectangle in the window's client-area coordinates.
std::string EditMenu(MainWindow& window) {
    const std::string items = EditMenuItems();
    Fl_Window* menu = Fl::grab();
    if (items.empty() || !menu || !menu->shown()) return "ok 0\n";
    int x = 0, y = 0;
    Window child = 0;
    XTranslateCoordinates(fl_display, fl_xid(menu), fl_xid(&window), 0, 0, &x, &y, &child);
    std::ostringstream out;
    out << "ok 1 " << items << ' ' << x << ' ' << y << ' ' << menu->w() << ' ' << menu->h() << '\n';
    return out.str();
}

std::string Answer(const std::string& line) {
    std::istringstream in(line);
    std::string command, name;
    in >> command;
    std::getline(in >> std::ws, name);
    LiveWindow* live = CurrentWindow();
    if (command == "sync") return "ok\n";
    if (!live) return "err nowindow\n";
    MainWindow* window = &live->window;
    if (command == "window") {
        if (!window->shown() || !window->visible()) return "err notshown\n";
        int rootX = 0, rootY = 0;
        Window child = 0;
        XTranslateCoordinates(fl_display, fl_xid(window), RootWindow(fl_display, fl_screen), 0, 0, &rootX, &rootY,
                              &child);
        std::ostringstream out;
        out << "ok " << fl_xid(window) << ' ' << rootX << ' ' << rootY << ' ' << window->w() << ' ' << window->h()
            << '\n';
        return out.str();
    }
    if (command == "focus") {
        const ControlWidget* focused = live->controls.ControlOf(Fl::focus());
        return "ok " + (focused ? focused->Name() : std::string("-")) + "\n";
    }
    if (command == "listopen") return std::string("ok ") + (ModalListOpen() ? "1" : "0") + "\n";
    if (command == "editmenu") return EditMenu(*window);
    if (command == "skin") return "ok " + std::to_string(SkinStyle()) + "\n";
    if (command == "tabheader") {
        const auto space = name.rfind(' ');
        if (space == std::string::npos) return "err usage\n";
        auto* tabs = dynamic_cast<TabControl*>(live->controls.Find(name.substr(0, space)));
        const int index = std::atoi(name.c_str() + space + 1);
        if (!tabs || index < 0 || index >= tabs->PageCount()) return "err nocontrol\n";
        const window::Rect header = tabs->HeaderRect(index);
        std::ostringstream out;
        out << "ok " << header.left << ' ' << header.top << ' ' << header.width << ' ' << header.height << '\n';
        return out.str();
    }
    // Test hook: "textwidth <hex bytes>" answers "ok <width> <line height>"
    // in the GUI font, as captions are drawn.
    if (command == "textwidth") return MeasureCaption(name);
    if (command == "time") return TimeHandler(*live, name);
    if (command == "timepage") return TimePageChange(*live, name);
    if (command == "fill" || command == "fillline") return Fill(*live, name, command == "fillline");
    ControlWidget* control = live->controls.Find(name);
    if (!control) return "err nocontrol\n";
    if (command == "text") {
        const std::string text = control->GetText();
        return "ok " + std::to_string(text.size()) + "\n" + text + "\n";
    }
    if (command == "geometry") {
        Fl_Widget* widget = control->Widget();
        std::ostringstream out;
        out << "ok " << widget->x() << ' ' << widget->y() << ' ' << widget->w() << ' ' << widget->h() << ' '
            << (widget->visible_r() ? 1 : 0) << '\n';
        return out.str();
    }
    if (command == "page") {
        auto* tabs = dynamic_cast<TabControl*>(control);
        return tabs ? "ok " + std::to_string(tabs->CurrentPage()) + "\n" : "err notabs\n";
    }
    // Test hook: which of the output box's scroll bars show, "ok <horizontal> <vertical>".
    if (command == "scrollbars") {
        auto* output = dynamic_cast<OutputBox*>(control);
        if (!output) return "err nooutput\n";
        return std::string("ok ") + (output->HorizontalBarShown() ? "1 " : "0 ") +
               (output->VerticalBarShown() ? "1" : "0") + "\n";
    }
    if (command == "caret" || command == "topline") {
        if (auto* output = dynamic_cast<OutputBox*>(control))
            return "ok " + std::to_string(command == "caret" ? output->CaretOffset() : output->TopLine()) + "\n";
        if (auto* edit = dynamic_cast<EditBox*>(control))
            return "ok " + std::to_string(command == "caret" ? edit->position() : 0) + "\n";
        return "err noedit\n";
    }
    return "err unknown\n";
}

// Answers the requests that have come in, one at a time, each once the
// program has caught up with the X server.
void AnswerPending(void*) {
    while (true) {
        const auto end = pending.find('\n');
        if (end == std::string::npos) return;
        if (!CaughtUp()) {
            Fl::repeat_timeout(0.001, AnswerPending);
            return;
        }
        std::string line = pending.substr(0, end);
        pending.erase(0, end + 1);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        Write(Answer(line));
    }
}

void StdinReadable(FL_SOCKET fd, void*) {
    char buffer[4096];
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) {
        // The test has gone: end the program as closing its window would.
        Fl::remove_fd(fd);
        if (LiveWindow* live = CurrentWindow()) live->window.Close();
        return;
    }
    pending.append(buffer, static_cast<std::size_t>(n));
    Fl::remove_timeout(AnswerPending);
    Fl::add_timeout(0.0, AnswerPending);
}

}  // namespace

void InstallStateProbe(const HandlerRegistry& handlers) {
    probeHandlers = &handlers;
    if (const char* tick = std::getenv("QUILLON_PROBE_TICK")) {
        const auto fixed = static_cast<std::uint32_t>(std::strtoul(tick, nullptr, 10));
        SetTickSource([fixed] { return fixed; });
    }
    Fl::add_fd(STDIN_FILENO, FL_READ, StdinReadable);
}

}  // namespace quillon::runtime
