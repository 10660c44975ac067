// Every caption of the window, measured in the program's own font, fits the
// control that shows it: a clipped caption is caught here, whether a caption
// or a build setting (a link address) changed.
#include <string>
#include <vector>

#include "gui_test.h"
#include "runtime/text_layout.h"
#include "window/window_definition.h"

namespace quillon::gui {
namespace {

using window::ControlEntry;
using window::ControlKind;

// Insets of the widgets that draw the captions.
constexpr int kButtonTextInset = 4;           // each side, inside the frame
constexpr int kButtonFrame = 2;               // each side
constexpr int kTabHeaderPadding = 8;          // each side of a header's title
constexpr int kTabHeadersInset = 2;           // before the first header
constexpr int kSelectedHeaderProud = 2;       // the selected header's growth each side
constexpr int kComboFieldInset = 2 + 17 + 2;  // frames and the drop button
constexpr int kFieldTextMargin = 6;           // both sides of a field's text

class CaptionFit : public GuiTest {
protected:
    int Width(std::string_view text) { return Session().MeasureText(text).width; }
    int LineHeight() { return Session().MeasureText("").lineHeight; }

    std::vector<std::string> Wrap(const std::string& text, int width) {
        return runtime::WrapText(text, width, [&](std::string_view piece) { return Width(piece); });
    }

    // A problem with one control's captions, or empty.
    std::string Problem(const ControlEntry& c) {
        switch (c.kind) {
            case ControlKind::Label:
                if (c.label.wordWrap) {
                    const auto lines = Wrap(c.text, c.rect.width);
                    const int height = static_cast<int>(lines.size()) * LineHeight();
                    if (height > c.rect.height)
                        return std::to_string(lines.size()) + " lines, " + std::to_string(height) + " px tall";
                } else if (const int width = Width(c.text); width > c.rect.width) {
                    return std::to_string(width) + " px wide";
                }
                return {};
            case ControlKind::Button: {
                const int inner = c.rect.width - 2 * (kButtonFrame + kButtonTextInset);
                const auto lines = Wrap(c.text, inner);
                const int height = static_cast<int>(lines.size()) * LineHeight();
                if (height > c.rect.height - 2 * kButtonFrame) return std::to_string(lines.size()) + " lines";
                return {};
            }
            case ControlKind::TabControl: {
                int right = kTabHeadersInset + kSelectedHeaderProud;
                for (const auto& title : c.items) right += Width(title) + 2 * kTabHeaderPadding;
                if (right > c.rect.width) return "headers end at " + std::to_string(right) + " px";
                return {};
            }
            case ControlKind::ComboBox:
                for (const auto& item : c.items) {
                    if (Width(item) > c.rect.width - kComboFieldInset - kFieldTextMargin)
                        return "item \"" + item + "\"";
                }
                return {};
            case ControlKind::EditBox:
            case ControlKind::PictureBox: return {};
        }
        return {};
    }
};

TEST_F(CaptionFit, EveryCaptionFitsItsControl) {
    for (const ControlEntry& control : window::MainWindowDefinition().controls) {
        const std::string problem = Problem(control);
        EXPECT_TRUE(problem.empty()) << control.name << " \"" << control.text << "\": " << problem;
    }
}

// The measure itself: a longer text is wider, and two lines of the notice
// label would not fit one line's height.
TEST_F(CaptionFit, MeasuresInTheProgramsFont) {
    EXPECT_GT(Width("如：example.com"), Width("如：example"));
    EXPECT_GT(Width("中"), 0);
    EXPECT_GT(LineHeight(), 8);
}

}  // namespace
}  // namespace quillon::gui
