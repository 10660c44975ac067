/*
 * Checks the keyboard focus functions FocusOrder, NextFocus, FirstFocus and PageFocusTarget
 * against the real main window definition. The fixture holds the current page of both tab
 * controls; Show changes them, and Can wraps Visible as the predicate that tells the focus
 * functions which controls are candidates. Cycle then walks NextFocus from 编辑框1 until it returns
 * there. Show has to run before a check that depends on a page other than the first, since the
 * pages start at 0.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/focus_order.h"
#include "window/window_definition.h"

namespace quillon::runtime {
namespace {

using window::ControlEntry;
using window::WindowDefinition;

const WindowDefinition& Def() {
    return window::MainWindowDefinition();
}

// Shows what the runtime would: a control counts as visible when each tab
// page on its way up to the window is the current one.
class FocusTest : public ::testing::Test {
protected:
    // The transparent comparator lets Visible look up a parent without first building a
    // std::string key.
    std::map<std::string, int, std::less<>> currentPage{{"选择夹1", 0}, {"选择夹2", 0}};

    void Show(int mainPage, int proxyPage = 0) {
        currentPage["选择夹1"] = mainPage;
        currentPage["选择夹2"] = proxyPage;
    }

    // Recurses from the control to its parent until it reaches one without a parent, which counts
    // as visible. An unknown name, or a parent that is not in currentPage, makes the answer false.
    // A control inside 选择夹2 therefore needs the right page there and also the right page of 选择夹1.
    bool Visible(std::string_view name) const {
        for (const ControlEntry& control : Def().controls) {
            if (control.name != name) continue;
            if (control.parent.empty()) return true;
            const auto page = currentPage.find(control.parent);
            return page != currentPage.end() && page->second == control.page && Visible(control.parent);
        }
        return false;
    }

    // The callable holds this, not a copy of the pages, so it sees later calls of Show and must
    // not outlive the fixture.
    CanTakeFocus Can() const {
        return [this](std::string_view name) { return Visible(name); };
    }

    // The names Tab (or Shift+Tab) visits from 编辑框1 until it comes back.
    std::vector<std::string> Cycle(bool forward) const {
        // The starting name goes in first and is not added again when the walk returns to it. The
        // guard ends a walk that never comes back; the list then has 101 names and the comparison
        // fails instead of hanging.
        std::vector<std::string> visited{"编辑框1"};
        for (int guard = 0; guard < 100; ++guard) {
            const std::optional<std::string> next = NextFocus(Def(), visited.back(), forward, Can());
            if (!next || *next == "编辑框1") break;
            visited.push_back(*next);
        }
        return visited;
    }
};

// The start keeps its place and the rest is reversed: {a, b, c} becomes {a, c, b}. The end at
// rend() - 1 leaves out the first name, which is already there. The list must not be empty.
std::vector<std::string> Backward(std::vector<std::string> forward) {
    std::vector<std::string> backward{forward.front()};
    backward.insert(backward.end(), forward.rbegin(), forward.rend() - 1);
    return backward;
}

TEST_F(FocusTest, OrderIsTheReversedTabStopsWithBothTabControls) {
    const std::vector<std::string> order = FocusOrder(Def());
    // The size is asserted first because the indexes below rely on it. The places fit the cycles
    // in the next test: 17 server stops fill 2 to 18, 编辑框17 to 编辑框19 take 19 to 21, and 24 stops
    // follow 选择夹2 at 22, which makes 47.
    ASSERT_EQ(order.size(), 47u);
    EXPECT_EQ(order[0], "编辑框1");
    EXPECT_EQ(order[1], "选择夹1");
    EXPECT_EQ(order[2], "编辑框2");
    EXPECT_EQ(order[21], "编辑框19");
    EXPECT_EQ(order[22], "选择夹2");
    EXPECT_EQ(order[23], "按钮4");
    EXPECT_EQ(order.back(), "编辑框33");
}

TEST_F(FocusTest, TabCyclesThroughTheShownPagesBothWays) {
    struct Case {
        const char* shown;
        int mainPage;
        int proxyPage;
        std::vector<std::string> cycle;
    };
    // No cycle names a tab control, although both have a place in FocusOrder: the Tab key is
    // expected to pass over them.
    const std::vector<Case> cases{
        {"client+web",
         0,
         0,
         {"编辑框1", "编辑框17", "编辑框18", "编辑框19", "按钮4", "按钮3", "编辑框22", "编辑框23", "组合框1",
          "编辑框20", "编辑框25", "编辑框26", "组合框2", "组合框3", "按钮5", "编辑框33"}},
        {"client+tcp",
         0,
         1,
         {"编辑框1", "编辑框17", "编辑框18", "编辑框19", "按钮4", "按钮3", "编辑框20", "编辑框21", "编辑框24",
          "编辑框27", "编辑框28", "按钮6", "编辑框33"}},
        {"client+udp",
         0,
         2,
         {"编辑框1", "编辑框17", "编辑框18", "编辑框19", "按钮4", "按钮3", "编辑框20", "编辑框32", "编辑框31",
          "编辑框30", "编辑框29", "组合框5", "组合框4", "按钮7", "编辑框33"}},
        {"server",
         1,
         0,
         {"编辑框1", "编辑框2", "编辑框3", "编辑框4", "编辑框5", "编辑框6", "编辑框7", "编辑框8", "编辑框9", "编辑框10",
          "编辑框11", "编辑框12", "编辑框13", "编辑框14", "编辑框15", "编辑框16", "按钮1", "按钮2"}},
        {"about", 2, 0, {"编辑框1"}},
    };
    for (const Case& c : cases) {
        Show(c.mainPage, c.proxyPage);
        EXPECT_EQ(Cycle(true), c.cycle) << c.shown;
        EXPECT_EQ(Cycle(false), Backward(c.cycle)) << c.shown;
    }
    // With one candidate left the search goes round the whole order and gives back the start
    // itself, not nullopt.
    Show(2);
    EXPECT_EQ(NextFocus(Def(), "编辑框1", true, Can()), "编辑框1");
    EXPECT_EQ(NextFocus(Def(), "编辑框1", false, Can()), "编辑框1");
}

TEST_F(FocusTest, TabControlsKeepTheirPlace) {
    struct Case {
        int mainPage;
        int proxyPage;
        const char* from;
        const char* forward;
        const char* backward;
    };
    // A tab control is skipped as a target but still works as a start. On main page 2 nothing
    // after 选择夹1 is visible, so forward wraps to 编辑框1, the same answer as backward.
    const std::vector<Case> cases{
        {0, 0, "选择夹1", "编辑框17", "编辑框1"}, {1, 0, "选择夹1", "编辑框2", "编辑框1"},
        {2, 0, "选择夹1", "编辑框1", "编辑框1"},  {0, 0, "选择夹2", "按钮4", "编辑框19"},
        {0, 2, "选择夹2", "按钮4", "编辑框19"},
    };
    for (const Case& c : cases) {
        Show(c.mainPage, c.proxyPage);
        EXPECT_EQ(NextFocus(Def(), c.from, true, Can()), c.forward) << c.from << " on " << c.mainPage;
        EXPECT_EQ(NextFocus(Def(), c.from, false, Can()), c.backward) << c.from << " on " << c.mainPage;
    }
}

TEST_F(FocusTest, UnknownStartAndNoCandidates) {
    Show(0, 1);
    EXPECT_EQ(FirstFocus(Def(), Can()), "编辑框1");
    // A start without a place in the order acts as a point outside it: forward gives the first
    // candidate, backward the last.
    EXPECT_EQ(NextFocus(Def(), "", true, Can()), "编辑框1");
    EXPECT_EQ(NextFocus(Def(), "", false, Can()), "编辑框33");
    EXPECT_EQ(NextFocus(Def(), "标签40", false, Can()), "编辑框33");  // labels have no place
    // The last candidate depends on the page: with the server page shown it is 按钮2 instead of
    // 编辑框33.
    Show(1);
    EXPECT_EQ(NextFocus(Def(), "nowhere", false, Can()), "按钮2");

    const CanTakeFocus nothing = [](std::string_view) { return false; };
    EXPECT_EQ(NextFocus(Def(), "编辑框1", true, nothing), std::nullopt);
    EXPECT_EQ(FirstFocus(Def(), nothing), std::nullopt);
    EXPECT_EQ(FirstFocus(Def(), nullptr), std::nullopt);
    // A definition without controls has no order to search, so the predicate cannot help.
    EXPECT_EQ(NextFocus(WindowDefinition{}, "", true, Can()), std::nullopt);
}

TEST(PageFocusTarget, IsThePagesOwnFirstFocusableControl) {
    struct Case {
        const char* tabControl;
        int page;
        std::optional<std::string> target;
    };
    // The targets come from the far end of the Tab order: 按钮2 closes the server cycle above, yet
    // it is the target of that page. Page 0 of 选择夹1 gives 编辑框33, not a control of the nested 选择夹2.
    // There is no target for a page without focusable controls, for page 3, or for a name that is
    // not a tab control.
    const std::vector<Case> cases{
        {"选择夹1", 0, "编辑框33"}, {"选择夹1", 1, "按钮2"}, {"选择夹1", 2, std::nullopt}, {"选择夹2", 0, "按钮5"},
        {"选择夹2", 1, "按钮6"},    {"选择夹2", 2, "按钮7"}, {"选择夹1", 3, std::nullopt}, {"编辑框1", 0, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PageFocusTarget(Def(), c.tabControl, c.page), c.target) << c.tabControl << " page " << c.page;
    }
}

TEST(PageFocusTarget, PassesOverDisabledControls) {
    // Works on a copy, because Def() refers to the definition the other tests read.
    WindowDefinition def = Def();
    for (ControlEntry& control : def.controls) {
        if (control.name == "按钮2") control.flags |= window::kDisabled;
    }
    // With 按钮2 out, the choice moves to its neighbour in the Tab order, 按钮1.
    EXPECT_EQ(PageFocusTarget(def, "选择夹1", 1), "按钮1");
}

}  // namespace
}  // namespace quillon::runtime
