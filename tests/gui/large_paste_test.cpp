// Pastes and drops from other programs, of any size, from owners that hand
// the text over in one piece or by INCR as xclip and GTK do: the text
// arrives whole (a field keeps its first line) or not at all, and the window
// keeps answering.
// After the test headers: Xlib's None would clash with GoogleTest's.
#include "gui_test.h"
#include "temp_dir.h"
#include "text_compare.h"

#include <X11/Xlib.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace quillon::gui {
namespace {

constexpr const char* kField = "编辑框17";
constexpr const char* kOtherField = "编辑框18";
constexpr std::size_t kMiB = std::size_t{1} << 20;

// Numbered blocks, so that a lost, repeated or swapped piece shows; with
// `lines`, a CR LF after every fourth block.
std::string Numbered(std::size_t bytes, bool lines) {
    std::string text;
    text.reserve(bytes + 32);
    char block[32];
    for (std::size_t i = 0; text.size() < bytes; ++i) {
        std::snprintf(block, sizeof block, "%014zx ", i);
        text += block;
        if (lines && i % 4 == 3) text += "\r\n";
    }
    text.resize(bytes);
    return text;
}

std::string SizeName(std::size_t bytes) {
    return bytes % kMiB == 0 ? std::to_string(bytes / kMiB) + " MiB" : std::to_string(bytes) + " bytes";
}

const char* OwnerName(ClipboardOwner owner) {
    return owner == ClipboardOwner::kXclip ? "xclip-like owner" : "toolkit-like owner";
}

// Empties the control and leaves the focus in it.
void Clear(GuiSession& s, const char* control) {
    s.Click(control);
    ASSERT_EQ(s.Focus(), control);
    s.Key(XK_a, kCtrl);
    s.Key(XK_Delete);
    ASSERT_EQ(s.Text(control), "");
}

// A click lands and moves the focus: the window still answers.
void ExpectAnswering(GuiSession& s) {
    ASSERT_TRUE(s.Running());
    const char* elsewhere = s.Focus() == kOtherField ? kField : kOtherField;
    s.Click(elsewhere);
    EXPECT_EQ(s.Focus(), elsewhere);
}

// Serves the text on the selection, does `gesture`, and waits until the
// owner has handed all of it over and the program has read it. The pointer
// moves meanwhile, as a user's does, so other events come between the pieces.
template <typename Gesture>
bool Serve(GuiSession& s, const std::string& text, ClipboardOwner owner, const char* selection, Gesture gesture) {
    ClipboardServer server(OwnDisplay(), text, owner, selection);
    gesture();
    const Clock::time_point deadline = Clock::now() + 60s;
    for (int step = 0; server.TextTransfers() == 0; ++step) {
        if (Clock::now() >= deadline) return false;
        s.MovePointer(10 + step % 7, 10);
    }
    s.Sync();
    return true;
}

using DisplayPtr = std::unique_ptr<Display, int (*)(Display*)>;

DisplayPtr OwnConnection() {
    return DisplayPtr(static_cast<Display*>(OpenDisplay(OwnDisplay())), XCloseDisplay);
}

using LargePaste = GuiTest;

TEST_F(LargePaste, ArrivesWholeFromEachKindOfOwner) {
    for (ClipboardOwner owner : {ClipboardOwner::kXclip, ClipboardOwner::kToolkit}) {
        for (std::size_t size : {kMiB, 20 * kMiB}) {
            const std::string line = Numbered(size, false);
            const std::string lines = Numbered(size, true);
            struct Row {
                const char* control;
                std::string pasted;
                const std::string& expected;
            };
            for (const Row& row : {Row{kField, line + "\r\nsecond line", line}, Row{kOutputEdit, lines, lines}}) {
                CheckRow(std::string(OwnerName(owner)) + ", " + SizeName(size) + " into " + row.control, [&] {
                    if (!Session().Running()) Start();
                    GuiSession& s = Session();
                    Clear(s, row.control);
                    ASSERT_TRUE(Serve(s, row.pasted, owner, "CLIPBOARD", [&] { s.Key(XK_v, kCtrl); }))
                        << "the program never took the whole text";
                    EXPECT_TRUE(SameText(s.Text(row.control), row.expected));
                    ExpectAnswering(s);
                });
            }
        }
    }
}

TEST_F(LargePaste, EveryPasteGestureTakesTheWholeText) {
    const std::string text = Numbered(2 * kMiB, true);
    const std::string firstLine = text.substr(0, text.find('\r'));
    struct Row {
        const char* label;
        const char* control;
        const char* selection;
        unsigned long keysym;  // 0: a middle click
        unsigned modifiers;
    };
    const Row rows[] = {
        {"Shift+Insert in a field", kField, "CLIPBOARD", XK_Insert, kShift},
        {"Ctrl+Shift+V in a field", kField, "CLIPBOARD", XK_v, kCtrl | kShift},
        {"a middle click in a field", kField, "PRIMARY", 0, 0},
        {"Shift+Insert in the output box", kOutputEdit, "CLIPBOARD", XK_Insert, kShift},
        {"a middle click in the output box", kOutputEdit, "PRIMARY", 0, 0},
    };
    for (const Row& row : rows) {
        CheckRow(row.label, [&] {
            if (!Session().Running()) Start();
            GuiSession& s = Session();
            Clear(s, row.control);
            const bool taken = Serve(s, text, ClipboardOwner::kXclip, row.selection, [&] {
                if (row.keysym) {
                    s.Key(row.keysym, row.modifiers);
                } else {
                    s.Click(row.control, 2);
                }
            });
            ASSERT_TRUE(taken) << "the program never took the whole text";
            EXPECT_TRUE(SameText(s.Text(row.control), row.control == kOutputEdit ? text : firstLine));
            ExpectAnswering(s);
        });
    }
    CheckRow("the program's own copy", [&] {
        GuiSession& s = Start();
        Clear(s, kOutputEdit);
        ASSERT_TRUE(s.Paste(text, 60s));
        s.Key(XK_a, kCtrl);
        s.Key(XK_c, kCtrl);
        Clear(s, kField);
        s.Key(XK_v, kCtrl);
        EXPECT_TRUE(SameText(s.Text(kField), firstLine));
    });
}

// Where xclip is installed, the real one: one piece up to 1 MiB - 1 bytes,
// INCR from 1 MiB on.
TEST_F(LargePaste, FromXclipItself) {
    std::string xclip;
    for (const char* dir : {"/usr/bin", "/usr/local/bin", "/bin"}) {
        if (xclip.empty() && access((std::string(dir) + "/xclip").c_str(), X_OK) == 0)
            xclip = std::string(dir) + "/xclip";
    }
    if (xclip.empty()) GTEST_SKIP() << "xclip is not installed";
    const TempDir dir("xclip");
    const std::string textFile = dir.Path() + "/text";
    const std::string script =
        dir.Write("serve", "#!/bin/sh\nexec " + xclip + " -quiet -selection clipboard -i " + textFile + "\n");
    chmod(script.c_str(), 0755);
    struct Row {
        const char* control;
        std::string pasted;
        std::string expected;
    };
    const std::vector<Row> rows = {
        {kField, std::string(kMiB - 1, 'a'), std::string(kMiB - 1, 'a')},
        {kField, std::string(kMiB, 'a') + "\nb", std::string(kMiB, 'a')},
        {kOutputEdit, Numbered(20 * kMiB, true), Numbered(20 * kMiB, true)},
    };
    DisplayPtr display = OwnConnection();
    const Atom clipboard = XInternAtom(display.get(), "CLIPBOARD", False);
    for (const Row& row : rows) {
        CheckRow(SizeName(row.pasted.size()) + " into " + row.control, [&] {
            if (!Session().Running()) Start();
            GuiSession& s = Session();
            Clear(s, row.control);
            std::ofstream(textFile, std::ios::binary) << row.pasted;
            const Window before = XGetSelectionOwner(display.get(), clipboard);
            ChildProcess owner(script, ChildEnvironment(OwnDisplay()));
            Clock::time_point deadline = Clock::now() + 10s;
            while (XGetSelectionOwner(display.get(), clipboard) == before) {
                ASSERT_TRUE(Clock::now() < deadline) << "xclip never took the clipboard; stderr:\n" << owner.Stderr();
                std::this_thread::sleep_for(5ms);
            }
            s.Key(XK_v, kCtrl);
            // Nothing tells when xclip is done: the text grows until whole.
            deadline = Clock::now() + 60s;
            std::string text;
            while ((text = s.Text(row.control)).size() < row.expected.size() && Clock::now() < deadline) {
                std::this_thread::sleep_for(50ms);
            }
            EXPECT_TRUE(SameText(text, row.expected));
            ExpectAnswering(s);
        });
    }
}

TEST_F(LargePaste, AnOwnerThatStopsAnsweringIsGivenUp) {
    struct Row {
        const char* label;
        ClipboardOwner owner;
        const char* control;
    };
    for (const Row& row : {Row{"never answers", ClipboardOwner::kSilent, kField},
                           Row{"stops after one INCR piece", ClipboardOwner::kStalling, kOutputEdit}}) {
        CheckRow(row.label, [&] {
            GuiSession& s = Start();
            Clear(s, row.control);
            s.TypeAscii("keep");
            {
                ClipboardServer owner(OwnDisplay(), Numbered(2 * kMiB, false), row.owner);
                s.Key(XK_v, kCtrl);
                const Clock::time_point deadline = Clock::now() + 10s;
                while (owner.TextRequests() == 0) {
                    ASSERT_TRUE(Clock::now() < deadline) << "the program never asked for the text";
                    std::this_thread::sleep_for(2ms);
                    s.Sync();
                }
                // Typing goes on while the program waits.
                s.TypeAscii("!");
                EXPECT_EQ(s.Text(row.control), "keep!");
                // Longer than the program waits for an owner.
                std::this_thread::sleep_for(6s);
                s.Sync();
                EXPECT_EQ(s.Text(row.control), "keep!");
            }
            // Given up: the next paste is taken.
            ASSERT_TRUE(s.Paste("+next"));
            EXPECT_EQ(s.Text(row.control), "keep!+next");
            ExpectAnswering(s);
        });
    }
}

// Past the 64 MiB a paste may bring: refused whole, whether the owner
// announces the size or not.
TEST_F(LargePaste, ATextBeyondTheLimitIsRefusedWhole) {
    const std::string huge = Numbered(64 * kMiB + 1, true);
    for (ClipboardOwner owner : {ClipboardOwner::kXclip, ClipboardOwner::kToolkit}) {
        CheckRow(OwnerName(owner), [&] {
            GuiSession& s = Start();
            Clear(s, kOutputEdit);
            s.TypeAscii("keep");
            ClipboardServer server(OwnDisplay(), huge, owner);
            s.Key(XK_v, kCtrl);
            // Until the program has given the huge text up, a paste finds it
            // busy and goes nowhere.
            const Clock::time_point deadline = Clock::now() + 60s;
            while (!s.Paste("+next", 300ms)) {
                ASSERT_TRUE(Clock::now() < deadline) << "the program never became free for the next paste";
                ASSERT_EQ(s.Text(kOutputEdit), "keep");
            }
            EXPECT_EQ(s.Text(kOutputEdit), "keep+next");
            ExpectAnswering(s);
        });
    }
}

// Drags the text from another program and drops it at (x, y) of the window,
// as an XDND source does; true if the program took the drop.
bool Drop(GuiSession& s, const std::string& text, int x, int y) {
    ClipboardServer source(OwnDisplay(), text, ClipboardOwner::kXclip, "XdndSelection");
    DisplayPtr display = OwnConnection();
    Display* d = display.get();
    const WindowInfo window = s.Window();
    auto send = [&](const char* message, long l1, long l2, long l3, long l4) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window.xid;
        event.xclient.message_type = XInternAtom(d, message, False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(source.OwnerWindow());
        event.xclient.data.l[1] = l1;
        event.xclient.data.l[2] = l2;
        event.xclient.data.l[3] = l3;
        event.xclient.data.l[4] = l4;
        XSendEvent(d, window.xid, False, NoEventMask, &event);
        XFlush(d);
    };
    auto wait = [&](auto done, const char* what) {
        const Clock::time_point deadline = Clock::now() + 60s;
        while (!done()) {
            if (Clock::now() >= deadline) throw GuiError(std::string("drop: ") + what);
            std::this_thread::sleep_for(2ms);
            s.Sync();
        }
    };
    const long utf8 = static_cast<long>(XInternAtom(d, "UTF8_STRING", False));
    const long copy = static_cast<long>(XInternAtom(d, "XdndActionCopy", False));
    send("XdndEnter", 5L << 24, utf8, 0, 0);
    send("XdndPosition", 0, (long{window.rootX + x} << 16) | (window.rootY + y), CurrentTime, copy);
    wait([&] { return source.DragAccepted() > 0; }, "the window never accepted the drag");
    send("XdndDrop", 0, CurrentTime, 0, 0);
    wait([&] { return source.DropsFinished() > 0; }, "the drop never finished");
    s.Sync();
    return source.LastDropTaken();
}

TEST_F(LargePaste, ALargeTextDroppedFromAnotherProgramArrivesWhole) {
    const std::string text = Numbered(2 * kMiB, true);
    for (const char* control : {kField, kOutputEdit}) {
        CheckRow(control, [&] {
            if (!Session().Running()) Start();
            GuiSession& s = Session();
            Clear(s, control);
            const ControlGeometry g = s.Geometry(control);
            EXPECT_TRUE(Drop(s, text, g.x + g.w / 2, g.y + g.h / 2));
            EXPECT_TRUE(SameText(s.Text(control), control == kField ? text.substr(0, text.find('\r')) : text));
            ExpectAnswering(s);
        });
    }
}

}  // namespace
}  // namespace quillon::gui
