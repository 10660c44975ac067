// What a change of page does to the output box and the fields.
#include "gui_test.h"

namespace quillon::gui {
namespace {

using PageSwitch = GuiTest;

TEST_F(PageSwitch, MainPageChangeEmptiesTheOutputBoxEvenAfterTyping) {
    GuiSession& s = Session();
    // Each step starts on the page the step before changed to, so every
    // main page is left once and the client page is also come back to.
    for (int page : {kServerPage, kAboutPage, kClientPage, kServerPage}) {
        CheckRow("to page " + std::to_string(page), [&] {
            s.Click(kOutputEdit);
            s.TypeAscii("typed");
            ASSERT_NE(s.Text(kOutputEdit).find("typed"), std::string::npos);
            s.ClickTabHeader(kMainTabs, page);
            EXPECT_EQ(s.Page(kMainTabs), page);
            EXPECT_EQ(s.Text(kOutputEdit), "");
        });
    }
}

TEST_F(PageSwitch, ClickOnTheCurrentMainHeaderKeepsTheOutput) {
    GuiSession& s = Session();
    std::string before = s.Text(kOutputEdit);
    s.ClickTabHeader(kMainTabs, kClientPage);
    EXPECT_EQ(s.Page(kMainTabs), kClientPage);
    EXPECT_EQ(s.Text(kOutputEdit), before);

    s.ClickTabHeader(kMainTabs, kServerPage);
    s.Click(kOutputEdit);
    s.TypeAscii("kept");
    s.ClickTabHeader(kMainTabs, kServerPage);
    EXPECT_EQ(s.Text(kOutputEdit), "kept");
}

TEST_F(PageSwitch, ProxyPageChangeKeepsTheOutputAndTheFields) {
    GuiSession& s = Session();
    s.Click("编辑框17");
    s.Key(XK_End);
    s.TypeAscii("-x");
    std::string field = s.Text("编辑框17");
    std::string output = s.Text(kOutputEdit);
    for (int page : {kTcpPage, kUdpPage, kWebPage}) {
        CheckRow("to proxy page " + std::to_string(page), [&] {
            s.ClickTabHeader(kProxyTabs, page);
            EXPECT_EQ(s.Page(kProxyTabs), page);
            EXPECT_EQ(s.Text(kOutputEdit), output);
            EXPECT_EQ(s.Text("编辑框17"), field);
        });
    }
}

TEST_F(PageSwitch, ProxyTabsKeepTheirPageWhileTheClientPageIsAway) {
    GuiSession& s = Session();
    s.ClickTabHeader(kProxyTabs, kUdpPage);
    s.ClickTabHeader(kMainTabs, kServerPage);
    EXPECT_FALSE(s.Geometry("编辑框32").visible);
    s.ClickTabHeader(kMainTabs, kClientPage);
    EXPECT_EQ(s.Page(kProxyTabs), kUdpPage);
    EXPECT_TRUE(s.Geometry("编辑框32").visible);
    EXPECT_FALSE(s.Geometry("编辑框22").visible);
}

TEST_F(PageSwitch, LeftAndRightOnAFocusedTabControlChangeItsPage) {
    GuiSession& s = Session();
    struct Row {
        const char* tabs;
        int from;
        unsigned long key;
        int to;
    };
    // A click on the current page's header gives the tab control the focus
    // without a page change.
    for (const Row& row :
         {Row{kMainTabs, kClientPage, XK_Right, kServerPage}, Row{kMainTabs, kServerPage, XK_Left, kClientPage},
          Row{kProxyTabs, kWebPage, XK_Right, kTcpPage}, Row{kProxyTabs, kTcpPage, XK_Right, kUdpPage},
          Row{kProxyTabs, kUdpPage, XK_Left, kTcpPage}}) {
        CheckRow(std::string(row.tabs) + " from page " + std::to_string(row.from), [&] {
            ASSERT_EQ(s.Page(row.tabs), row.from);
            s.Click(kOutputEdit);
            s.TypeAscii("x");  // something a main page change must lose
            std::string output = s.Text(kOutputEdit);
            s.ClickTabHeader(row.tabs, row.from);
            ASSERT_EQ(s.Focus(), row.tabs);
            s.Key(row.key);
            EXPECT_EQ(s.Page(row.tabs), row.to);
            EXPECT_EQ(s.Text(kOutputEdit), row.tabs == std::string(kMainTabs) ? "" : output);
        });
    }
}

}  // namespace
}  // namespace quillon::gui
