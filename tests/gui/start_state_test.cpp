// What the user sees right after start, before any input.
#include "default_texts.h"
#include "gui_test.h"

namespace quillon::gui {
namespace {

std::string InitialOutput() {
    return DefaultServerText(false);
}

using StartState = GuiTest;

TEST_F(StartState, ShowsClientAndWebPages) {
    GuiSession& s = Session();
    EXPECT_EQ(s.Page(kMainTabs), kClientPage);
    EXPECT_EQ(s.Page(kProxyTabs), kWebPage);
    // One control of each page: only the current pages' controls are shown.
    struct Row {
        const char* control;
        bool visible;
    };
    for (const Row& row : {Row{"编辑框17", true}, Row{"编辑框22", true}, Row{"编辑框21", false}, Row{"编辑框32", false},
                           Row{"编辑框3", false}, Row{"图片框1", false}}) {
        EXPECT_EQ(s.Geometry(row.control).visible, row.visible) << row.control;
    }
}

TEST_F(StartState, OutputBoxHoldsTheServerTextWithTheFocusAtItsStart) {
    GuiSession& s = Session();
    EXPECT_EQ(s.Text(kOutputEdit), InitialOutput());
    EXPECT_EQ(s.Focus(), kOutputEdit);
    EXPECT_EQ(s.Caret(kOutputEdit), 0u);
    EXPECT_EQ(s.TopLine(kOutputEdit), 0);
}

TEST_F(StartState, ComboBoxesShowAnEmptyField) {
    GuiSession& s = Session();
    for (const char* combo : {"组合框1", "组合框2", "组合框3", "组合框4", "组合框5"}) {
        EXPECT_EQ(s.Text(combo), "") << combo;
    }
}

}  // namespace
}  // namespace quillon::gui
