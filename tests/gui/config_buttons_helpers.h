// Helpers of the configuration button tests: picking combo box items the way
// a user does, and reading the random suffix out of an appended section.
#pragma once

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "gui_test.h"

// Last: Xlib's macros must not reach the headers above.
#include <X11/Xlib.h>

namespace quillon::gui {

// The screen rectangle of the drop-down list: the topmost viewable
// override-redirect window other than the program's main window.
inline std::optional<Rect> OpenListOnScreen(unsigned long mainWindow) {
    PrepareXlib();
    Display* display = XOpenDisplay(nullptr);
    if (!display) return std::nullopt;
    std::optional<Rect> found;
    ::Window root = 0, parent = 0;
    ::Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
        // Children come bottom to top.
        for (unsigned i = count; i-- > 0 && !found;) {
            XWindowAttributes a;
            if (children[i] == mainWindow || !XGetWindowAttributes(display, children[i], &a)) continue;
            if (a.map_state == IsViewable && a.override_redirect) found = Rect{a.x, a.y, a.width, a.height};
        }
        if (children) XFree(children);
    }
    XCloseDisplay(display);
    return found;
}

// Opens the combo box's list with a click on the drop button at its right end.
// The click goes through a connection of our own, and the probe is asked
// nothing until the list is on the screen: had a request reached the probe
// before the click, the probe would meet the click while making its answer,
// and the list's own event loop, which the click starts, would hold that
// answer back for good.
inline void OpenList(GuiSession& s, std::string_view combo) {
    const ControlGeometry g = s.Geometry(combo);
    if (!g.visible) throw GuiError("cannot open the list of '" + std::string(combo) + "': it is not shown");
    const WindowInfo w = s.Window();
    XInput input(OwnDisplay());
    input.MovePointer(w.rootX + g.x + g.w - 6, w.rootY + g.y + g.h / 2);
    input.Button(1, true);
    input.Button(1, false);
    input.Sync();
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (!OpenListOnScreen(w.xid)) {
        if (std::chrono::steady_clock::now() >= deadline)
            throw GuiError("the list of " + std::string(combo) + " did not show");
        std::this_thread::sleep_for(2ms);
    }
    if (!s.ListOpen()) throw GuiError("the list of " + std::string(combo) + " did not open");
}

// Opens the list and clicks item `index` of `count` in it.
inline void ClickListItem(GuiSession& s, std::string_view combo, int index, int count) {
    OpenList(s, combo);
    WindowInfo w = s.Window();
    std::optional<Rect> list = OpenListOnScreen(w.xid);
    if (!list) throw GuiError("no list window on the screen for " + std::string(combo));
    // Items share the list's height evenly, give or take its frame.
    const int y = list->y + list->h * (2 * index + 1) / (2 * count);
    s.ClickAt(list->x + list->w / 2 - w.rootX, y - w.rootY);
    if (s.ListOpen()) throw GuiError("the list of " + std::string(combo) + " stayed open after the click");
}

// Opens the list, walks `downs` items down from the current one, picks with Enter.
inline void PickWithKeys(GuiSession& s, std::string_view combo, int downs) {
    OpenList(s, combo);
    for (int i = 0; i < downs; ++i) s.Key(XK_Down);
    s.Key(XK_Return);
    if (s.ListOpen()) throw GuiError("the list of " + std::string(combo) + " stayed open after Enter");
}

// Replaces a field's whole text as a user would: select all, then type.
inline void Retype(GuiSession& s, std::string_view control, std::string_view text) {
    s.Click(control);
    s.Key(XK_a, kCtrl);
    if (text.empty()) {
        s.Key(XK_Delete);
    } else {
        s.TypeAscii(text);
    }
    if (s.Text(control) != text)
        throw GuiError("could not put '" + std::string(text) + "' into " + std::string(control));
}

// One to six digits, and a leading zero only in "0".
inline bool IsSectionSuffix(std::string_view s) {
    if (s.empty() || s.size() > 6 || (s.size() > 1 && s[0] == '0')) return false;
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

// The expected text after an append whose suffix the program drew: `build`
// gives the whole text for a suffix; the suffix is read from `actual` where
// `build` puts it.
struct Appended {
    std::string expected;
    std::string suffix;
};

inline Appended ExpectAppend(const std::string& actual, const std::function<std::string(std::string_view)>& build) {
    const std::string marked = build("\x01");
    const std::size_t at = marked.find('\x01');
    std::size_t end = at;
    while (end < actual.size() && end - at < 8 && std::isdigit(static_cast<unsigned char>(actual[end]))) ++end;
    std::string suffix = at < actual.size() ? actual.substr(at, end - at) : std::string();
    return {build(suffix), suffix};
}

}  // namespace quillon::gui
