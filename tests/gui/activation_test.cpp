// Activation: the window gives the focus back to the control that had it
// when it lost the activation.
// Xlib after the test headers: its macros clash with theirs.
#include "gui_test.h"
// clang-format off
#include <X11/Xlib.h>
// clang-format on

namespace quillon::gui {
namespace {

class Activation : public GuiTest {};

// Activates a window of our own, as a window manager would when the user
// turns to another program.
class OtherWindow {
public:
    OtherWindow() : display_(static_cast<Display*>(OpenDisplay(OwnDisplay()))) {
        window_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 50, 50, 0, 0, 0);
        XMapWindow(display_, window_);
        XSync(display_, False);
    }
    ~OtherWindow() {
        XDestroyWindow(display_, window_);
        XCloseDisplay(display_);
    }
    unsigned long Id() const { return window_; }

private:
    Display* display_;
    Window window_ = 0;
};

TEST_F(Activation, ReactivationRestoresTheLastFocusedControl) {
    GuiSession& s = Start();
    s.Click("编辑框18");
    ASSERT_EQ(s.Focus(), "编辑框18");
    OtherWindow other;
    XInput input(OwnDisplay());
    input.FocusWindow(other.Id());
    s.Sync();
    ASSERT_EQ(s.Focus(), kNoFocus);
    input.FocusWindow(s.Window().xid);
    s.Sync();
    EXPECT_EQ(s.Focus(), "编辑框18");
    s.Key(XK_Tab);
    EXPECT_EQ(s.Focus(), "编辑框19");
}

}  // namespace
}  // namespace quillon::gui
