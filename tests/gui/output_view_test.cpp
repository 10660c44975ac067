// What the output box shows: the horizontal scroll bar only while a line of
// the text is wider than the box, however many lines there are, and after
// every change a picture that a repaint of the whole box would not alter.
#include <functional>
#include <string>
#include <vector>

#include "gui_test.h"

// After GoogleTest's headers, which Xlib's None macro would break.
#include <X11/Xlib.h>

namespace quillon::gui {
namespace {

// Far narrower than the box, and far wider.
const std::string kShortLine = "local_ip = 127.0.0.1";
const std::string kLongLine = std::string(120, 'w');

std::string ShortLines(int count) {
    return CrLfJoin(std::vector<std::string>(static_cast<std::size_t>(count), kShortLine));
}

class OutputView : public GuiTest {
protected:
    // "<horizontal> <vertical>", each 1 while that bar shows.
    std::string Bars() { return Session().Request(std::string("scrollbars ") + kOutputEdit); }

    void Replace(const std::string& text) {
        GuiSession& s = Session();
        s.Click(kOutputEdit);
        s.Key(XK_a, kCtrl);
        s.Key(XK_Delete);
        if (!text.empty()) {
            ASSERT_TRUE(s.Paste(text)) << "the program never asked for the clipboard";
        }
    }
};

TEST_F(OutputView, TheHorizontalBarShowsOnlyForALineWiderThanTheBox) {
    struct Row {
        const char* text;
        std::string content;
        const char* bars;
    };
    const Row rows[] = {
        {"nothing", "", "0 0"},
        {"a few short lines", ShortLines(3), "0 0"},
        {"more short lines than the box holds", ShortLines(200), "0 1"},
        {"one long line", kLongLine, "1 0"},
        {"a long line far below the lines in view", ShortLines(200) + "\r\n" + kLongLine, "1 1"},
        // Far more than 32767 pixels wide.
        {"a line of 200 000 bytes", std::string(200000, 'a'), "1 0"},
    };
    for (const Row& row : rows) {
        CheckRow(row.text, [&] {
            Replace(row.content);
            EXPECT_EQ(Bars(), row.bars);
        });
    }
}

TEST_F(OutputView, TheBarFollowsTheWidestLineAsTheUserEdits) {
    GuiSession& s = Session();
    Replace(ShortLines(200));
    ASSERT_EQ(Bars(), "0 1");
    // Typing a line wider than the box at the end brings the bar ...
    s.Key(XK_End, kCtrl);
    s.Key(XK_Return);
    s.TypeAscii(std::string(80, 'm'));
    EXPECT_EQ(Bars(), "1 1");
    // ... and deleting that line takes it away again.
    s.Key(XK_Home, kShift);
    s.Key(XK_Delete);
    EXPECT_EQ(Bars(), "0 1");
    s.Key(XK_z, kCtrl);
    EXPECT_EQ(Bars(), "1 1");
}

// Puts a window over the whole screen and takes it away again, so that the
// program repaints everything.
void RepaintAll(GuiSession& s) {
    ::Display* display = XOpenDisplay(OwnDisplay().c_str());
    if (!display) throw GuiError("cannot open our own display");
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    const int screen = DefaultScreen(display);
    const ::Window cover =
        XCreateWindow(display, DefaultRootWindow(display), 0, 0, static_cast<unsigned>(DisplayWidth(display, screen)),
                      static_cast<unsigned>(DisplayHeight(display, screen)), 0, CopyFromParent, InputOutput,
                      CopyFromParent, CWOverrideRedirect, &attributes);
    XMapRaised(display, cover);
    XSync(display, False);
    XDestroyWindow(display, cover);
    XSync(display, False);
    XCloseDisplay(display);
    s.Sync();
}

// The box repaints only what a change altered; a repaint of everything
// afterwards must find nothing left to put right.
TEST_F(OutputView, AChangeLeavesWhatAWholeRepaintWouldShow) {
    GuiSession& s = Session();
    const ControlGeometry box = s.Geometry(kOutputEdit);
    struct Step {
        const char* what;
        std::function<void()> run;
    };
    const std::vector<Step> steps = {
        {"lines pasted", [&] { Replace("first\r\n" + std::string(3000, 'L') + "\r\nthird"); }},
        {"a program append", [&] { s.Request("time OnWebAppendClicked"); }},
        {"an append while a selection runs to the end",
         [&] {
             s.Click(kOutputEdit);
             s.Key(XK_End, kCtrl);
             s.Key(XK_Up, kShift);
             s.Request("time OnTcpAppendClicked");
         }},
        {"an append onto one line of 20 000 bytes",
         [&] {
             Replace(std::string(20000, 'x'));
             s.Request("time OnUdpAppendClicked");
         }},
        {"typing at the end of that line",
         [&] {
             s.Click(kOutputEdit);
             s.Key(XK_Home, kCtrl);
             s.Key(XK_End);
             s.TypeAscii("abc");
             s.Key(XK_BackSpace);
         }},
        {"undo", [&] { s.Key(XK_z, kCtrl); }},
    };
    for (const Step& step : steps) {
        CheckRow(step.what, [&] {
            step.run();
            const Image before = s.Screenshot();
            RepaintAll(s);
            const Image after = s.Screenshot();
            int differing = 0;
            for (int y = box.y; y < box.y + box.h; ++y) {
                for (int x = box.x; x < box.x + box.w; ++x)
                    differing += before.Pixel(x, y) == after.Pixel(x, y) ? 0 : 1;
            }
            EXPECT_EQ(differing, 0) << "pixels of the output box that a whole repaint changed";
        });
    }
}

}  // namespace
}  // namespace quillon::gui
