// The keys of a drop-down combo box's list: F4 and Alt+Down open it, F4 and
// Alt+Up close it again, leaving the field and the window as they were.
#include "gui_test.h"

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

}  // namespace
}  // namespace quillon::gui
