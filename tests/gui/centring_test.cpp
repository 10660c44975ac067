// The window is centred on the whole screen, whatever part of it a panel
// claims: the work area a desktop publishes does not move it.
#include "gui_test.h"

// Last, for the macros Xlib brings.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace quillon::gui {
namespace {

// Publishes a work area on the root window for the test's life, as a panel's
// window manager does.
class PublishedWorkArea {
public:
    PublishedWorkArea(long x, long y, long w, long h) : display_(static_cast<Display*>(OpenDisplay(OwnDisplay()))) {
        const long area[4] = {x, y, w, h};
        XChangeProperty(display_, DefaultRootWindow(display_), WorkAreaAtom(), XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(area), 4);
        XSync(display_, False);
    }
    ~PublishedWorkArea() {
        XDeleteProperty(display_, DefaultRootWindow(display_), WorkAreaAtom());
        XCloseDisplay(display_);
    }
    PublishedWorkArea(const PublishedWorkArea&) = delete;
    PublishedWorkArea& operator=(const PublishedWorkArea&) = delete;

    int ScreenWidth() const { return DisplayWidth(display_, DefaultScreen(display_)); }
    int ScreenHeight() const { return DisplayHeight(display_, DefaultScreen(display_)); }

private:
    Atom WorkAreaAtom() const { return XInternAtom(display_, "_NET_WORKAREA", False); }
    Display* display_;
};

using Centring = GuiTest;

TEST_F(Centring, UsesTheWholeScreenNotTheWorkArea) {
    PublishedWorkArea workArea(0, 60, 1280, 904);
    GuiSession& s = Session();
    const WindowInfo window = s.Window();
    // The outer frame is 732 x 563; the client area sits 2 pixels in from its
    // sides and below a 25-pixel title bar.
    EXPECT_EQ(window.rootX, (workArea.ScreenWidth() - 732) / 2 + 2);
    EXPECT_EQ(window.rootY, (workArea.ScreenHeight() - 563) / 2 + 25);
}

}  // namespace
}  // namespace quillon::gui
