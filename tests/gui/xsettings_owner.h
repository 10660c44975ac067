// Stands in for a desktop's settings manager on the test's X server: a window
// of ours owns the selection _XSETTINGS_S<screen> and carries the settings
// list, for as long as the object lives. Header only, like the other helpers
// the GUI test target compiles with its tests.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "child_process.h"
#include "x_input.h"

namespace quillon::gui {

// A settings list with one integer setting, least significant byte first.
inline std::vector<std::uint8_t> IntegerSettingList(std::string_view name, std::int32_t value) {
    std::vector<std::uint8_t> list;
    auto card32 = [&](std::uint32_t n) {
        for (int shift = 0; shift < 32; shift += 8) list.push_back(static_cast<std::uint8_t>(n >> shift));
    };
    card32(0);          // byte order LSBFirst and three unused bytes
    card32(1);          // serial
    card32(1);          // one setting
    list.push_back(0);  // integer
    list.push_back(0);
    list.push_back(static_cast<std::uint8_t>(name.size()));
    list.push_back(static_cast<std::uint8_t>(name.size() >> 8));
    list.insert(list.end(), name.begin(), name.end());
    list.resize(list.size() + (4 - name.size() % 4) % 4, 0);
    card32(0);  // last change
    card32(static_cast<std::uint32_t>(value));
    return list;
}

class XSettingsOwner {
public:
    // The window that owns the selection now, or 0 (None) when nobody does.
    static unsigned long CurrentOwner(const std::string& display) {
        ::Display* d = static_cast<::Display*>(OpenDisplay(display));
        const ::Window owner = XGetSelectionOwner(d, XInternAtom(d, SelectionName(d).c_str(), False));
        XCloseDisplay(d);
        return owner;
    }

    XSettingsOwner(const std::string& display, const std::vector<std::uint8_t>& list)
        : display_(static_cast<::Display*>(OpenDisplay(display))) {
        ::Display* d = display_;
        const std::string selectionName = SelectionName(d);
        window_ = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
        const Atom settings = XInternAtom(d, "_XSETTINGS_SETTINGS", False);
        XChangeProperty(d, window_, settings, settings, 8, PropModeReplace, list.data(), static_cast<int>(list.size()));
        const Atom selection = XInternAtom(d, selectionName.c_str(), False);
        XSetSelectionOwner(d, selection, window_, CurrentTime);
        XSync(d, False);
        if (XGetSelectionOwner(d, selection) != window_) {
            XCloseDisplay(d);
            throw GuiError("cannot take the selection " + selectionName + " on " + display);
        }
    }

    // Closing the connection destroys the window, which gives the selection up.
    ~XSettingsOwner() { XCloseDisplay(display_); }

    XSettingsOwner(const XSettingsOwner&) = delete;
    XSettingsOwner& operator=(const XSettingsOwner&) = delete;

private:
    static std::string SelectionName(::Display* d) { return "_XSETTINGS_S" + std::to_string(DefaultScreen(d)); }

    ::Display* display_;
    ::Window window_ = 0;
};

}  // namespace quillon::gui
