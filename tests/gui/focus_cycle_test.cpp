// Tab and Shift+Tab through the controls of the shown pages, and where the
// focus goes when a page changes.
#include "gui_test.h"

namespace quillon::gui {
namespace {

struct Cycle {
    const char* pages;
    int mainPage;
    int proxyPage;                   // -1: leave the proxy tabs alone
    std::vector<std::string> order;  // from the output box, in Tab order
};

const std::vector<Cycle>& Cycles() {
    static const std::vector<Cycle> cycles = {
        {"client+web",
         kClientPage,
         kWebPage,
         {"编辑框1", "编辑框17", "编辑框18", "编辑框19", "按钮4", "按钮3", "编辑框22", "编辑框23", "组合框1",
          "编辑框20", "编辑框25", "编辑框26", "组合框2", "组合框3", "按钮5", "编辑框33"}},
        {"client+tcp",
         kClientPage,
         kTcpPage,
         {"编辑框1", "编辑框17", "编辑框18", "编辑框19", "按钮4", "按钮3", "编辑框20", "编辑框21", "编辑框24",
          "编辑框27", "编辑框28", "按钮6", "编辑框33"}},
        {"client+udp",
         kClientPage,
         kUdpPage,
         {"编辑框1", "编辑框17", "编辑框18", "编辑框19", "按钮4", "按钮3", "编辑框20", "编辑框32", "编辑框31",
          "编辑框30", "编辑框29", "组合框5", "组合框4", "按钮7", "编辑框33"}},
        {"server",
         kServerPage,
         -1,
         {"编辑框1", "编辑框2", "编辑框3", "编辑框4", "编辑框5", "编辑框6", "编辑框7", "编辑框8", "编辑框9", "编辑框10",
          "编辑框11", "编辑框12", "编辑框13", "编辑框14", "编辑框15", "编辑框16", "按钮1", "按钮2"}},
        {"about", kAboutPage, -1, {"编辑框1"}},
    };
    return cycles;
}

// Shows the cycle's pages and puts the focus into the output box.
void ShowPages(GuiSession& s, const Cycle& cycle) {
    s.ClickTabHeader(kMainTabs, cycle.mainPage);
    if (cycle.proxyPage >= 0) s.ClickTabHeader(kProxyTabs, cycle.proxyPage);
    s.Click(kOutputEdit);
}

// The names in one line, which reads better in a failure than a vector.
std::string Joined(const std::vector<std::string>& names) {
    std::string line;
    for (const std::string& name : names) line += (line.empty() ? "" : " ") + name;
    return line;
}

// Focus after each of as many presses as the cycle is long, so the last
// press must wrap around to the output box.
std::string Walk(GuiSession& s, std::size_t presses, unsigned modifiers) {
    std::vector<std::string> seen;
    for (std::size_t i = 0; i < presses; ++i) {
        s.Key(XK_Tab, modifiers);
        seen.push_back(s.Focus());
    }
    return Joined(seen);
}

using FocusCycle = GuiTest;

TEST_F(FocusCycle, TabVisitsTheShownControlsInOrderAndWraps) {
    GuiSession& s = Session();
    for (const Cycle& cycle : Cycles()) {
        CheckRow(cycle.pages, [&] {
            ShowPages(s, cycle);
            ASSERT_EQ(s.Focus(), kOutputEdit) << "after a click into the output box";
            std::vector<std::string> expected(cycle.order.begin() + 1, cycle.order.end());
            expected.push_back(cycle.order.front());
            EXPECT_EQ(Walk(s, cycle.order.size(), kNoModifier), Joined(expected));
        });
    }
}

TEST_F(FocusCycle, ShiftTabVisitsThemBackwardsAndWraps) {
    GuiSession& s = Session();
    for (const Cycle& cycle : Cycles()) {
        CheckRow(cycle.pages, [&] {
            ShowPages(s, cycle);
            ASSERT_EQ(s.Focus(), kOutputEdit) << "after a click into the output box";
            std::vector<std::string> expected(cycle.order.rbegin(), cycle.order.rend() - 1);
            expected.push_back(cycle.order.front());
            EXPECT_EQ(Walk(s, cycle.order.size(), kShift), Joined(expected));
        });
    }
}

TEST_F(FocusCycle, TabWithCtrlOrAltHeldLeavesTheFocus) {
    GuiSession& s = Session();
    struct Row {
        const char* control;
        unsigned modifiers;
    };
    for (const Row& row :
         {Row{kOutputEdit, kCtrl}, Row{"编辑框17", kCtrl}, Row{"编辑框17", kCtrl | kShift}, Row{"编辑框22", kAlt}}) {
        CheckRow(std::string(row.control) + " modifiers " + std::to_string(row.modifiers), [&] {
            s.Click(row.control);
            ASSERT_EQ(s.Focus(), row.control);
            s.Key(XK_Tab, row.modifiers);
            EXPECT_EQ(s.Focus(), row.control);
        });
    }
}

TEST_F(FocusCycle, PageChangeMovesTheFocusToThePagesLastControlInTabOrder) {
    GuiSession& s = Session();
    struct Row {
        const char* tabs;
        int page;
        const char* focus;
    };
    // In this order each click is a page change; the about page has no
    // control to take the focus, so it stays on the tab control clicked.
    for (const Row& row : {Row{kMainTabs, kServerPage, "按钮2"}, Row{kMainTabs, kAboutPage, kMainTabs},
                           Row{kMainTabs, kClientPage, "编辑框33"}, Row{kProxyTabs, kTcpPage, "按钮6"},
                           Row{kProxyTabs, kUdpPage, "按钮7"}, Row{kProxyTabs, kWebPage, "按钮5"}}) {
        CheckRow(std::string(row.tabs) + " page " + std::to_string(row.page), [&] {
            s.ClickTabHeader(row.tabs, row.page);
            EXPECT_EQ(s.Page(row.tabs), row.page);
            EXPECT_EQ(s.Focus(), row.focus);
        });
    }
}

TEST_F(FocusCycle, TabFromTheMainTabsOnTheAboutPageGoesToTheOutputBox) {
    GuiSession& s = Session();
    s.ClickTabHeader(kMainTabs, kAboutPage);
    ASSERT_EQ(s.Focus(), kMainTabs);
    s.Key(XK_Tab);
    EXPECT_EQ(s.Focus(), kOutputEdit);
}

}  // namespace
}  // namespace quillon::gui
