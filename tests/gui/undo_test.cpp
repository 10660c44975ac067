// Ctrl+Z after the program has written a text box: it acts only on what the
// user did since, never on text that the write replaced.
#include "default_texts.h"
#include "gui_test.h"

namespace quillon::gui {
namespace {

constexpr const char* kServerButton = "按钮2";
constexpr const char* kTcpAppendButton = "按钮6";
constexpr const char* kClientAddrEdit = "编辑框17";
constexpr const char* kWebTypeCombo = "组合框1";

class Undo : public GuiTest {
protected:
    // The window must still answer, and show what the user's undo left.
    void ExpectAlive(GuiSession& s) {
        ASSERT_TRUE(s.Running()) << s.Stderr();
        s.Sync();
    }
};

TEST_F(Undo, AfterTheOutputBoxWasEmptiedByAPageChange) {
    GuiSession& s = Session();
    s.ClickTabHeader(kProxyTabs, kTcpPage);
    s.Click(kTcpAppendButton);
    s.Click(kTcpAppendButton);
    s.Click(kOutputEdit);
    s.Key(XK_End, kCtrl);
    for (int i = 0; i < 3; ++i) s.Key(XK_Left, kShift);
    s.TypeAscii("Q");  // typing over a selection: a cut and an insert in one record
    s.ClickTabHeader(kMainTabs, kServerPage);
    ASSERT_EQ(s.Text(kOutputEdit), "");
    s.Click(kOutputEdit);
    s.Key(XK_z, kCtrl);
    ExpectAlive(s);
    EXPECT_EQ(s.Text(kOutputEdit), "");
}

TEST_F(Undo, TypedTextThenAProgramWriteThenSeveralUndos) {
    GuiSession& s = Session();
    s.ClickTabHeader(kMainTabs, kServerPage);
    s.Click(kOutputEdit);
    s.Key(XK_End, kCtrl);
    s.TypeAscii("typed by hand");
    s.Click(kServerButton);
    const std::string written = s.Text(kOutputEdit);
    ASSERT_EQ(written, DefaultServerText(false));
    s.Click(kOutputEdit);
    for (int i = 0; i < 4; ++i) s.Key(XK_z, kCtrl);
    ExpectAlive(s);
    EXPECT_EQ(s.Text(kOutputEdit), written);
}

TEST_F(Undo, UndoesTypingButNotTheAppendBeforeOrAfterIt) {
    GuiSession& s = Session();
    s.ClickTabHeader(kProxyTabs, kTcpPage);
    s.Click(kTcpAppendButton);
    const std::string once = s.Text(kOutputEdit);
    s.Click(kOutputEdit);
    s.Key(XK_End, kCtrl);
    s.TypeAscii("xy");
    ASSERT_EQ(s.Text(kOutputEdit), once + "xy");
    s.Key(XK_z, kCtrl);
    ASSERT_EQ(s.Text(kOutputEdit), once);
    s.Click(kTcpAppendButton);
    const std::string twice = s.Text(kOutputEdit);
    ASSERT_GT(twice.size(), once.size());
    s.Click(kOutputEdit);
    s.Key(XK_z, kCtrl);
    ExpectAlive(s);
    EXPECT_EQ(s.Text(kOutputEdit), twice);
}

// A delete leaves its text in the undo record; typing at the same place after
// a program write must not bring that text back on undo.
TEST_F(Undo, DeletedTextBeforeAWriteStaysGone) {
    GuiSession& s = Session();
    s.ClickTabHeader(kMainTabs, kServerPage);
    s.Click(kServerButton);
    const std::string written = s.Text(kOutputEdit);
    s.Click(kOutputEdit);
    s.Key(XK_Home, kCtrl);
    for (int i = 0; i < 3; ++i) s.Key(XK_Delete);
    ASSERT_EQ(s.Text(kOutputEdit), written.substr(3));
    s.Click(kServerButton);
    s.Click(kOutputEdit);
    s.Key(XK_Home, kCtrl);
    s.TypeAscii("x");
    s.Key(XK_z, kCtrl);
    ExpectAlive(s);
    EXPECT_EQ(s.Text(kOutputEdit), written);
}

// A single-line field written by the program (a pick from a list, a paste
// cut to its first line) keeps what it shows through Ctrl+Z.
TEST_F(Undo, FieldsAfterAListPickOrACutPaste) {
    GuiSession& s = Session();
    CheckRow("combo pick", [&] {
        s.ClickTabHeader(kProxyTabs, kWebPage);
        s.Click(kWebTypeCombo);
        s.TypeAscii("zz");
        s.Key(XK_Down);
        const std::string picked = s.Text(kWebTypeCombo);
        ASSERT_FALSE(picked.empty());
        ASSERT_NE(picked, "zz");
        s.Key(XK_z, kCtrl);
        s.Key(XK_z, kCtrl);
        ExpectAlive(s);
        EXPECT_EQ(s.Text(kWebTypeCombo), picked);
    });
    CheckRow("paste of two lines", [&] {
        s.Click(kClientAddrEdit);
        s.Key(XK_End);
        s.TypeAscii("abc");
        s.Key(XK_a, kCtrl);
        ASSERT_TRUE(s.Paste("first\r\nsecond"));
        ASSERT_EQ(s.Text(kClientAddrEdit), "first");
        s.Key(XK_z, kCtrl);
        s.Key(XK_z, kCtrl);
        ExpectAlive(s);
        EXPECT_EQ(s.Text(kClientAddrEdit), "first");
    });
}

}  // namespace
}  // namespace quillon::gui
