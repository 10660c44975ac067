// Space on a focused button clicks it when the key is let go, once however
// long it was held.
#include <thread>

#include "about_page_helpers.h"
#include "gui_test.h"

namespace quillon::gui {
namespace {

class ButtonKey : public GuiTest {};

int Count(const std::string& text, std::string_view what) {
    int n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

TEST_F(ButtonKey, SpaceClicksTheFocusedButtonOnceOnRelease) {
    GuiSession& s = Start();
    s.ClickTabHeader(kMainTabs, kServerPage);
    ASSERT_EQ(s.Focus(), "按钮2");
    ASSERT_EQ(s.Text(kOutputEdit), "");
    s.Key(XK_space);
    EXPECT_EQ(s.Text(kOutputEdit).rfind("[common]\r\nbind_addr = 0.0.0.0\r\n", 0), 0u);

    s.ClickTabHeader(kMainTabs, kClientPage);
    s.ClickTabHeader(kProxyTabs, kTcpPage);
    ASSERT_EQ(s.Focus(), "按钮6");
    {
        HeldKey space(OwnDisplay(), XK_space);
        // Long enough for the server's key repeat to start.
        std::this_thread::sleep_for(900ms);
        s.Sync();
        EXPECT_EQ(s.Text(kOutputEdit), "") << "clicked before the key was let go";
    }
    s.Sync();
    EXPECT_EQ(Count(s.Text(kOutputEdit), "[tcp-"), 1);
}

TEST_F(ButtonKey, EnterDoesNotPressAButton) {
    GuiSession& s = Start();
    s.ClickTabHeader(kMainTabs, kServerPage);
    ASSERT_EQ(s.Focus(), "按钮2");
    s.Key(XK_Return);
    EXPECT_EQ(s.Text(kOutputEdit), "");
}

}  // namespace
}  // namespace quillon::gui
