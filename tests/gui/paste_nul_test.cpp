// A control text ends at its first NUL: a paste holding one keeps only what
// comes before it, in the fields and in the output box.
#include "gui_test.h"

namespace quillon::gui {
namespace {

class PasteNul : public GuiTest {};

TEST_F(PasteNul, TextAfterANulIsNotTaken) {
    GuiSession& s = Start();
    using namespace std::string_literals;
    for (const char* control : {"编辑框18", "组合框1", kOutputEdit}) {
        CheckRow(control, [&] {
            s.Click(control);
            s.Key(XK_a, kCtrl);
            s.Key(XK_Delete);
            ASSERT_TRUE(s.Paste("ab\0cd"s));
            EXPECT_EQ(s.Text(control), "ab");
        });
    }
}

}  // namespace
}  // namespace quillon::gui
