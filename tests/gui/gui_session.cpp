/*
 * Drives a child program by two routes at once: one-line requests that it answers, and key and
 * pointer events sent through the X server. Queries build a request line and hand it to Request,
 * which goes through Ask; Numbers then checks and converts the numeric answers. Requests and
 * answers must stay strictly paired, since an answer left unread would be taken for the reply to
 * the next request. Input goes out through input_ and is normally followed by Sync. Pointer
 * positions are in client-area coordinates and are shifted by the window's origin, which is read
 * again before use.
 */
#include "gui_session.h"

#include <charconv>
#include <sstream>
#include <thread>

namespace quillon::gui {
namespace {

std::string Resolve(const SessionOptions& options) {
    std::string program = options.program.empty() ? ProbeProgramPath() : options.program;
    if (program.empty()) throw GuiError("quillon_probe is not part of this build");
    return program;
}

std::string DisplayOf(const SessionOptions& options) {
    std::string display = options.display.empty() ? OwnDisplay() : options.display;
    if (display.empty()) throw GuiError("no X display: DISPLAY is not set");
    return display;
}

std::vector<std::string> EnvironmentOf(const SessionOptions& options, const std::string& display) {
    std::vector<std::string> env = ChildEnvironment(display);
    // Presence counts, not the value: a tick of 0 is still passed on.
    if (options.tick) env.push_back("QUILLON_PROBE_TICK=" + std::to_string(*options.tick));
    return env;
}

// The numbers of a payload, all of them, or a GuiError naming the request.
std::vector<long long> Numbers(std::string_view request, const std::string& payload, std::size_t count) {
    std::istringstream in(payload);
    std::vector<long long> values;
    std::string word;
    while (in >> word) {
        long long value = 0;
        int base = 10;
        std::string_view digits = word;
        // from_chars knows no "0x" prefix and would stop after the 0, so it is cut off here:
        // "0x1f" becomes "1f" in base 16, which is 31.
        if (digits.starts_with("0x") || digits.starts_with("0X")) {
            digits.remove_prefix(2);
            base = 16;
        }
        auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
        // from_chars succeeds on a valid beginning, so the end is compared too: "12px" parses as
        // 12 but is not stored. A value too large for long long also stops here.
        if (error != std::errc() || end != digits.data() + digits.size()) break;
        values.push_back(value);
    }
    // Callers index the result without checking its size, up to v[4] in Window and Geometry.
    if (values.size() != count) {
        throw GuiError("probe: '" + std::string(request) + "' answered 'ok " + payload + "', expected " +
                       std::to_string(count) + " numbers");
    }
    return values;
}

}  // namespace

std::string ProbeProgramPath() {
#ifdef QUILLON_PROBE_PROGRAM
    return QUILLON_PROBE_PROGRAM;
#else
    return "";
#endif
}

std::string ProgramPath() {
#ifdef QUILLON_PROGRAM
    return QUILLON_PROGRAM;
#else
    return "";
#endif
}

std::string BrokenDefinitionProgramPath() {
#ifdef QUILLON_BROKEN_DEFINITION_PROGRAM
    return QUILLON_BROKEN_DEFINITION_PROGRAM;
#else
    return "";
#endif
}

// The initialisers run in the order the members are declared: display_ needs options_, and both
// input_ and child_ need display_. The loop then polls, as the program may answer before its
// window is shown. Only "notshown" is retried; another error throws at once. The deadline is
// checked after a request, so even a zero startTimeout asks once.
GuiSession::GuiSession(SessionOptions options)
    : options_(std::move(options)),
      display_(DisplayOf(options_)),
      input_(display_),
      child_(Resolve(options_), EnvironmentOf(options_, display_)) {
    Clock::time_point deadline = Clock::now() + options_.startTimeout;
    for (;;) {
        ProbeReply reply = Ask("window");
        if (reply.ok) break;
        if (reply.payload != "notshown") throw GuiError("probe: 'window' answered 'err " + reply.payload + "'");
        if (Clock::now() >= deadline) {
            throw GuiError("the main window was not shown within " + std::to_string(options_.startTimeout.count()) +
                           " ms; stderr:\n" + Stderr());
        }
        std::this_thread::sleep_for(10ms);
    }
    // FocusWindow needs the xid, so the window is queried first.
    window_ = Window();
    if (options_.activate) {
        input_.FocusWindow(window_.xid);
        Sync();
    }
}

// Members are destroyed in reverse order, child_ before input_, so our X connection outlasts the
// child object.
GuiSession::~GuiSession() = default;

std::string GuiSession::ReadLine() {
    return child_.ReadLine(Clock::now() + options_.replyTimeout);
}

// Returns an "err" answer instead of throwing, which lets the constructor poll. A bare "ok" gives
// an empty payload; "err" without a following space counts as malformed.
ProbeReply GuiSession::Ask(std::string_view request) {
    child_.Write(std::string(request) + "\n");
    std::string line = ReadLine();
    if (line == "ok") return ProbeReply{true, ""};
    if (line.starts_with("ok ")) return ProbeReply{true, line.substr(3)};
    if (line.starts_with("err ")) return ProbeReply{false, line.substr(4)};
    throw GuiError("probe: '" + std::string(request) + "' got a malformed answer '" + line + "'");
}

std::string GuiSession::Request(std::string_view request) {
    ProbeReply reply = Ask(request);
    if (!reply.ok) throw GuiError("probe: '" + std::string(request) + "' answered 'err " + reply.payload + "'");
    return reply.payload;
}

void GuiSession::Sync() {
    Request("sync");
}

// Leaves window_ alone: callers that want the stored copy refreshed assign the result to it.
WindowInfo GuiSession::Window() {
    auto v = Numbers("window", Request("window"), 5);
    return WindowInfo{static_cast<unsigned long>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]),
                      static_cast<int>(v[3]), static_cast<int>(v[4])};
}

std::string GuiSession::Focus() {
    return Request("focus");
}

// The answer has two parts: a line with the length in bytes, then that many bytes and a newline.
// The text may thus hold line breaks itself: "a\nb" comes as "ok 3", the three bytes and the
// closing newline. That newline must be consumed, or the next Ask would read it as an empty
// answer. Both reads share one deadline.
std::string GuiSession::Text(std::string_view control) {
    std::string request = "text " + std::string(control);
    auto length = Numbers(request, Request(request), 1)[0];
    // Cast to size_t, a negative length would become a huge one.
    if (length < 0) throw GuiError("probe: '" + request + "' gave a negative length");
    Clock::time_point deadline = Clock::now() + options_.replyTimeout;
    std::string text = child_.ReadExact(static_cast<std::size_t>(length), deadline);
    if (child_.ReadExact(1, deadline) != "\n") {
        throw GuiError("probe: the text of '" + std::string(control) + "' does not end with the agreed newline");
    }
    return text;
}

ControlGeometry GuiSession::Geometry(std::string_view control) {
    std::string request = "geometry " + std::string(control);
    auto v = Numbers(request, Request(request), 5);
    return ControlGeometry{static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]),
                           static_cast<int>(v[3]), v[4] != 0};
}

int GuiSession::Page(std::string_view tabControl) {
    std::string request = "page " + std::string(tabControl);
    return static_cast<int>(Numbers(request, Request(request), 1)[0]);
}

Rect GuiSession::TabHeader(std::string_view tabControl, int index) {
    std::string request = "tabheader " + std::string(tabControl) + " " + std::to_string(index);
    auto v = Numbers(request, Request(request), 4);
    return Rect{static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]), static_cast<int>(v[3])};
}

std::size_t GuiSession::Caret(std::string_view editBox) {
    std::string request = "caret " + std::string(editBox);
    return static_cast<std::size_t>(Numbers(request, Request(request), 1)[0]);
}

int GuiSession::TopLine(std::string_view editBox) {
    std::string request = "topline " + std::string(editBox);
    return static_cast<int>(Numbers(request, Request(request), 1)[0]);
}

bool GuiSession::ListOpen() {
    return Numbers("listopen", Request("listopen"), 1)[0] != 0;
}

GuiSession::EditMenuState GuiSession::EditMenu() {
    const std::string payload = Request("editmenu");
    std::istringstream in(payload);
    int open = 0;
    EditMenuState menu;
    in >> open;
    // A closed menu has no further fields to read, so the default state is returned.
    if (open == 0) return menu;
    in >> menu.items >> menu.rect.x >> menu.rect.y >> menu.rect.w >> menu.rect.h;
    // A failed extraction makes the later ones fail too, so one check covers all five fields.
    // items is read as a string, which keeps leading zeros: "011" stays three items.
    if (!in) throw GuiError("probe: 'editmenu' answered 'ok " + payload + "'");
    menu.open = true;
    return menu;
}

std::string GuiSession::Skin() {
    return Request("skin");
}

// The text travels as two hex digits per byte, so spaces and line breaks in it cannot split the
// request: "A b" is sent as 412062. The loop variable is unsigned because a negative char would
// index outside kDigits.
GuiSession::TextSize GuiSession::MeasureText(std::string_view text) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string request = "textwidth ";
    for (unsigned char c : text) {
        request += kDigits[c >> 4];
        request += kDigits[c & 15];
    }
    TextSize size;
    std::istringstream(Request(request)) >> size.width >> size.lineHeight;
    return size;
}

void GuiSession::Key(unsigned long keysym, unsigned modifiers) {
    input_.Key(keysym, modifiers);
    Sync();
}

// No Sync here: a program that ends on this key could not answer it, and the request would throw.
void GuiSession::SendKey(unsigned long keysym, unsigned modifiers) {
    input_.Key(keysym, modifiers);
}

void GuiSession::TypeAscii(std::string_view text) {
    input_.TypeAscii(std::string(text));
    Sync();
}

// Throws for a hidden control, as the click would otherwise land on whatever is shown in its
// place.
ControlGeometry GuiSession::VisibleGeometry(std::string_view control) {
    ControlGeometry g = Geometry(control);
    if (!g.visible) throw GuiError("cannot click '" + std::string(control) + "': it is not shown");
    return g;
}

// The origin is read anew because the window may have moved: with the client area at (100, 50), a
// press at (20, 10) goes to (120, 60). Clicks follow each other without a pause, so two of them
// can count as a double click. The X side is synced before the probe is asked.
void GuiSession::PressAt(int x, int y, unsigned button, int clicks) {
    window_ = Window();
    input_.MovePointer(window_.rootX + x, window_.rootY + y);
    for (int i = 0; i < clicks; ++i) {
        input_.Button(button, true);
        input_.Button(button, false);
    }
    input_.Sync();
    Sync();
}

void GuiSession::Click(std::string_view control, unsigned button) {
    ControlGeometry g = VisibleGeometry(control);
    PressAt(g.x + g.w / 2, g.y + g.h / 2, button, 1);
}

// dx and dy are not compared with the control's size; beyond w or h the press lands outside it.
void GuiSession::Click(std::string_view control, int dx, int dy, unsigned button) {
    ControlGeometry g = VisibleGeometry(control);
    PressAt(g.x + dx, g.y + dy, button, 1);
}

void GuiSession::ClickAt(int x, int y, unsigned button) {
    PressAt(x, y, button, 1);
}

void GuiSession::DoubleClick(std::string_view control) {
    ControlGeometry g = VisibleGeometry(control);
    PressAt(g.x + g.w / 2, g.y + g.h / 2, 1, 2);
}

void GuiSession::DoubleClick(std::string_view control, int dx, int dy) {
    ControlGeometry g = VisibleGeometry(control);
    PressAt(g.x + dx, g.y + dy, 1, 2);
}

void GuiSession::ClickTabHeader(std::string_view tabControl, int index) {
    Rect header = TabHeader(tabControl, index);
    PressAt(header.x + header.w / 2, header.y + header.h / 2, 1, 1);
}

void GuiSession::MovePointer(int x, int y) {
    window_ = Window();
    input_.MovePointer(window_.rootX + x, window_.rootY + y);
    Sync();
}

// The clipboard server is set up before Ctrl+V, so the text is there when the program asks, and
// lives until the function returns, as the transfer may outlast the key's own Sync.
bool GuiSession::Paste(std::string_view bytes, milliseconds timeout, ClipboardOwner owner) {
    ClipboardServer clipboard(display_, std::string(bytes), owner);
    Key(XK_v, kCtrl);
    // The transfer takes several round trips between the program, the X
    // server and our thread (TARGETS first, then the text, maybe in steps).
    Clock::time_point deadline = Clock::now() + timeout;
    while (clipboard.TextTransfers() == 0) {
        if (Clock::now() >= deadline) return false;
        std::this_thread::sleep_for(2ms);
        Sync();
    }
    Sync();  // the program reads the last answer
    return true;
}

// Pending events are handled first; then the size is read again, since Capture takes its width and
// height from window_.
Image GuiSession::Screenshot() {
    Sync();
    window_ = Window();
    return input_.Capture(window_.xid, window_.width, window_.height);
}

}  // namespace quillon::gui
