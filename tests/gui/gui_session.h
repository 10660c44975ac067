// One run of quillon_probe on the X server of DISPLAY, driven like a user
// would: real key and pointer events through XTest, the clipboard served
// from our own window. The probe's answers tell what the window holds.
//
// Every input helper returns after the probe has handled the events it
// caused, so a query right after it sees the effect. Problems (a probe "err",
// no answer in time, a program that died) throw GuiError, which GoogleTest
// reports as a failure of the test with the message and the program's stderr.
#pragma once

#include <X11/keysym.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "child_process.h"
#include "clipboard_server.h"
#include "x_input.h"

namespace quillon::gui {

using namespace std::chrono_literals;

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
};

// In client-area coordinates; visible only when the control and everything
// containing it is shown.
struct ControlGeometry {
    int x = 0, y = 0, w = 0, h = 0;
    bool visible = false;
};

struct WindowInfo {
    unsigned long xid = 0;
    int rootX = 0, rootY = 0;  // the client area's top-left on the screen
    int width = 0, height = 0;
};

struct ProbeReply {
    bool ok = false;
    std::string payload;  // after "ok " or "err "
};

// What Focus() answers when no control has the focus.
inline constexpr std::string_view kNoFocus = "-";

struct SessionOptions {
    std::string program;                // empty: the quillon_probe of this build
    std::string display;                // empty: our own DISPLAY
    std::optional<std::uint32_t> tick;  // QUILLON_PROBE_TICK
    bool activate = true;               // give the window the keyboard focus, as a window manager would
    milliseconds startTimeout = 10s;
    milliseconds replyTimeout = 10s;
};

class GuiSession {
public:
    explicit GuiSession(SessionOptions options = {});
    ~GuiSession();
    GuiSession(const GuiSession&) = delete;
    GuiSession& operator=(const GuiSession&) = delete;

    // --- Probe requests ---------------------------------------------------
    ProbeReply Ask(std::string_view request);       // one-line answer, ok or err
    std::string Request(std::string_view request);  // payload of "ok"; throws on "err"
    void Sync();
    WindowInfo Window();
    std::string Focus();
    std::string Text(std::string_view control);
    ControlGeometry Geometry(std::string_view control);
    int Page(std::string_view tabControl);
    Rect TabHeader(std::string_view tabControl, int index);
    std::size_t Caret(std::string_view editBox);
    int TopLine(std::string_view editBox);
    bool ListOpen();
    // The edit menu while it is open: a digit per item in the menu's order,
    // 1 enabled and 0 greyed, and its rectangle in client-area coordinates.
    struct EditMenuState {
        bool open = false;
        std::string items;
        Rect rect;
    };
    EditMenuState EditMenu();
    std::string Skin();
    // Width of a text in the program's GUI font, and the font's line height.
    struct TextSize {
        int width = 0;
        int lineHeight = 0;
    };
    TextSize MeasureText(std::string_view text);

    // --- Input --------------------------------------------------------------
    // keysym picks the key; Shift comes only from modifiers, so
    // Key(XK_Tab, kShift) is Shift+Tab. Use TypeAscii for shifted characters.
    void Key(unsigned long keysym, unsigned modifiers = kNoModifier);
    void TypeAscii(std::string_view text);
    // Sends the key and returns without waiting for the program to handle
    // it: for a key that ends the program, followed by WaitExit.
    void SendKey(unsigned long keysym, unsigned modifiers = kNoModifier);
    // Clicks at (dx, dy) from the control's top-left, or at its centre.
    void Click(std::string_view control, unsigned button = 1);
    void Click(std::string_view control, int dx, int dy, unsigned button = 1);
    void ClickAt(int x, int y, unsigned button = 1);  // client-area coordinates
    void DoubleClick(std::string_view control);
    void DoubleClick(std::string_view control, int dx, int dy);
    void ClickTabHeader(std::string_view tabControl, int index);
    void MovePointer(int x, int y);  // client-area coordinates
    // Puts bytes on the clipboard, served as `owner` does, and presses
    // Ctrl+V; false if the program never took the text within the timeout.
    [[nodiscard]] bool Paste(std::string_view bytes, milliseconds timeout = 5s,
                             ClipboardOwner owner = ClipboardOwner::kXclip);

    Image Screenshot();

    // --- The process ---------------------------------------------------------
    bool Running() { return child_.Running(); }
    int WaitExit(milliseconds timeout = 5s) { return child_.WaitExit(timeout); }
    std::string Stderr() const { return child_.Stderr(); }

private:
    ControlGeometry VisibleGeometry(std::string_view control);
    void PressAt(int x, int y, unsigned button, int clicks);
    std::string ReadLine();

    SessionOptions options_;
    std::string display_;
    // Connected before the program starts: while we hold a connection the
    // X server cannot reset under the program's feet.
    XInput input_;
    ChildProcess child_;
    WindowInfo window_;
};

// Paths of this build's programs; empty when the target was not built.
std::string ProbeProgramPath();
std::string ProgramPath();
std::string BrokenDefinitionProgramPath();

}  // namespace quillon::gui
