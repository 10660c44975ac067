// Fields keep what the user puts in them, however long.
#include "gui_test.h"

namespace quillon::gui {
namespace {

using FieldText = GuiTest;

TEST_F(FieldText, ALongPastedLineIsKeptWhole) {
    GuiSession& s = Session();
    // Past the 32767 bytes that toolkit inputs allow unless told otherwise.
    const std::string line = std::string(40000, 'y') + "中文";
    for (const char* control : {"编辑框17", "组合框1", kOutputEdit}) {
        CheckRow(control, [&] {
            s.Click(control);
            s.Key(XK_a, kCtrl);
            s.Key(XK_Delete);
            ASSERT_EQ(s.Text(control), "");
            ASSERT_TRUE(s.Paste(line)) << "the program never asked for the clipboard";
            std::string text = s.Text(control);
            // Not EXPECT_EQ: a diff of 40000 bytes says less than this.
            EXPECT_TRUE(text == line) << "read back " << text.size() << " bytes of the " << line.size() << " pasted";
        });
    }
}

}  // namespace
}  // namespace quillon::gui
