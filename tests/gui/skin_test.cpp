// The control skin: switched on with style 1 before the window is first
// shown, drawing the frames of fields, buttons and tab controls in its colour.
#include "gui_test.h"

namespace quillon::gui {
namespace {

constexpr Rgb kSkinFrame{123, 158, 189};

class Skin : public GuiTest {};

TEST_F(Skin, IsOnWithStyleOneFromTheFirstPaint) {
    GuiSession& s = Start();
    EXPECT_EQ(s.Skin(), "1");
    const Image shot = s.Screenshot();
    // The outermost pixel row of each kind's frame carries the skin colour.
    for (const char* control : {"编辑框17", "按钮4", "组合框1", kOutputEdit}) {
        CheckRow(control, [&] {
            const ControlGeometry g = s.Geometry(control);
            ASSERT_TRUE(g.visible);
            EXPECT_EQ(shot.Pixel(g.x + g.w / 2, g.y), kSkinFrame);
            EXPECT_EQ(shot.Pixel(g.x, g.y + g.h / 2), kSkinFrame);
        });
    }
    const ControlGeometry tabs = s.Geometry(kProxyTabs);
    EXPECT_EQ(shot.Pixel(tabs.x + tabs.w / 2, tabs.y + tabs.h - 1), kSkinFrame);
}

TEST_F(Skin, CoversControlsOfPagesShownLater) {
    GuiSession& s = Start();
    s.ClickTabHeader(kMainTabs, kServerPage);
    const Image shot = s.Screenshot();
    const ControlGeometry g = s.Geometry("编辑框3");
    ASSERT_TRUE(g.visible);
    EXPECT_EQ(shot.Pixel(g.x + g.w / 2, g.y + g.h - 1), kSkinFrame);
}

}  // namespace
}  // namespace quillon::gui
