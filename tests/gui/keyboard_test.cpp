// Enter and Esc as the window's keyboard handling passes them on.
#include <functional>

#include "gui_test.h"

namespace quillon::gui {
namespace {

using Keyboard = GuiTest;

TEST_F(Keyboard, EnterInTheOutputBoxInsertsCrLfAtTheCaret) {
    GuiSession& s = Session();
    std::string initial = s.Text(kOutputEdit);
    // The expected text below puts the typed part before the initial text, which holds only if
    // typing starts at offset 0.
    ASSERT_EQ(s.Caret(kOutputEdit), 0u);
    s.TypeAscii("ab");
    s.Key(XK_Return);
    s.TypeAscii("cd");
    EXPECT_EQ(s.Text(kOutputEdit), "ab\r\ncd" + initial);
}

TEST_F(Keyboard, EnterInASingleLineFieldOrOnAButtonChangesNothing) {
    GuiSession& s = Session();
    struct Row {
        const char* click;
        int tabs;  // then this many Tabs
        const char* focus;
    };
    // The last row reaches the button by one Tab from 编辑框19, because clicking the button would
    // press it before Enter is tried.
    for (const Row& row :
         {Row{"编辑框17", 0, "编辑框17"}, Row{"编辑框22", 0, "编辑框22"}, Row{"编辑框19", 1, "按钮4"}}) {
        CheckRow(row.focus, [&] {
            s.Click(row.click);
            for (int i = 0; i < row.tabs; ++i) s.Key(XK_Tab);
            ASSERT_EQ(s.Focus(), row.focus);
            // Taken after the click and Tabs, so only what Enter itself does can make the
            // comparisons fail.
            std::string output = s.Text(kOutputEdit);
            std::string field = s.Text(row.click);
            s.Key(XK_Return);
            EXPECT_EQ(s.Focus(), row.focus);
            // In the button row this still reads 编辑框19, the field clicked first, not the focused
            // button.
            EXPECT_EQ(s.Text(row.click), field);
            EXPECT_EQ(s.Text(kOutputEdit), output);
        });
    }
}

TEST_F(Keyboard, EscClosesTheWindowFromAnyControl) {
    struct Row {
        const char* where;
        // Returns a bool because ASSERT_ macros need a void function; the caller asserts on the
        // result instead.
        std::function<bool(GuiSession&)> prepare;  // false: the row cannot start
    };
    // The first row clicks nothing, so it also requires a new session to start with the focus in
    // the output box.
    const std::vector<Row> rows = {
        {"output box", [](GuiSession& s) { return s.Focus() == kOutputEdit; }},
        {"single-line field",
         [](GuiSession& s) {
             s.Click("编辑框17");
             return s.Focus() == "编辑框17";
         }},
        {"combo box with its list open",
         [](GuiSession& s) {
             // The button that opens the list is at the field's right end.
             ControlGeometry combo = s.Geometry("组合框1");
             s.Click("组合框1", combo.w - 6, combo.h / 2);
             return s.ListOpen();
         }},
    };
    for (const Row& row : rows) {
        CheckRow(row.where, [&] {
            // Each row needs a new program, since Esc has ended the one before.
            GuiSession& s = Start();
            ASSERT_TRUE(row.prepare(s)) << "could not get there";
            s.SendKey(XK_Escape);
            EXPECT_EQ(s.WaitExit(), 0);
        });
    }
}

}  // namespace
}  // namespace quillon::gui
