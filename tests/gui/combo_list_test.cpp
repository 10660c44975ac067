// The keys of a drop-down combo box's list: F4 and Alt+Down open it, F4 and
// Alt+Up close it again, leaving the field and the window as they were.
#include "gui_test.h"

// Last, for the macros Xlib brings.
#include <X11/Xlib.h>

namespace quillon::gui {
namespace {

constexpr const char* kWebTypeCombo = "组合框1";

using ComboList = GuiTest;

TEST_F(ComboList, OpensAndClosesFromTheKeyboard) {
    struct Key {
        unsigned long keysym;
        unsigned modifiers;
    };
    struct Row {
        const char* label;
        Key open;
        Key close;
    };
    GuiSession& s = Session();
    s.Click(kWebTypeCombo);
    s.TypeAscii("typed");
    for (const Row& row : {Row{"F4, F4", {XK_F4, kNoModifier}, {XK_F4, kNoModifier}},
                           Row{"Alt+Down, Alt+Up", {XK_Down, kAlt}, {XK_Up, kAlt}},
                           Row{"F4, Alt+Up", {XK_F4, kNoModifier}, {XK_Up, kAlt}},
                           Row{"Alt+Down, F4", {XK_Down, kAlt}, {XK_F4, kNoModifier}}}) {
        CheckRow(row.label, [&] {
            s.Key(row.open.keysym, row.open.modifiers);
            ASSERT_TRUE(s.ListOpen());
            s.Key(row.close.keysym, row.close.modifiers);
            EXPECT_FALSE(s.ListOpen());
            EXPECT_TRUE(s.Running());
            EXPECT_EQ(s.Text(kWebTypeCombo), "typed");
            EXPECT_EQ(s.Focus(), kWebTypeCombo);
        });
    }
}

TEST_F(ComboList, AltUpAndCtrlF4LeaveAClosedListClosed) {
    GuiSession& s = Session();
    s.Click(kWebTypeCombo);
    s.Key(XK_Up, kAlt);
    EXPECT_FALSE(s.ListOpen());
    s.Key(XK_F4, kCtrl);
    EXPECT_FALSE(s.ListOpen());
    EXPECT_TRUE(s.Running());
}

// A row of the open list is one pixel taller than the font's line: the
// highlight of the current row, drawn a pixel inside the row at top and
// bottom, is one pixel shorter than the line.
TEST_F(ComboList, RowsAreOnePixelTallerThanTheFont) {
    GuiSession& s = Session();
    const ControlGeometry combo = s.Geometry(kWebTypeCombo);
    s.Click(kWebTypeCombo);
    s.Key(XK_F4);
    ASSERT_TRUE(s.ListOpen());
    // The list is a window of its own above the main window: read the screen.
    Display* display = static_cast<Display*>(OpenDisplay(OwnDisplay()));
    const Image shot =
        XInput(OwnDisplay()).Capture(DefaultRootWindow(display), DisplayWidth(display, 0), DisplayHeight(display, 0));
    XCloseDisplay(display);
    s.Key(XK_F4);
    const WindowInfo window = s.Window();
    const Rgb highlight{51, 153, 255};
    const int column = window.rootX + combo.x + combo.w / 2;
    int first = -1, last = -1;
    for (int y = window.rootY + combo.y + combo.h; y < shot.height; ++y) {
        if (shot.Pixel(column, y) == highlight) {
            if (first < 0) first = y;
            last = y;
        } else if (first >= 0) {
            break;
        }
    }
    ASSERT_GE(first, 0) << "no highlighted row below the field";
    EXPECT_EQ(last - first + 1, s.MeasureText("").lineHeight - 1);
}

}  // namespace
}  // namespace quillon::gui
