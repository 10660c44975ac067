// The edit menu of the fields and the output box: how it opens, which items
// are greyed, that each item does what its key does, and that it closes
// without taking the window with it.
#include <functional>
#include <thread>

#include "gui_test.h"

namespace quillon::gui {
namespace {

constexpr const char* kAddrEdit = "编辑框17";  // "192.168.1.100"
constexpr const char* kPortEdit = "编辑框18";  // "7000"
constexpr const char* kTokenEdit = "编辑框19";
constexpr const char* kCommandEdit = "编辑框33";
constexpr const char* kWebTypeCombo = "组合框1";
constexpr const char* kServerButton = "按钮2";

// Items in the menu's order: 撤消 剪切 复制 粘贴 删除 全选.
constexpr const char* kAllGreyed = "000000";

struct Target {
    const char* label;
    const char* control;
    int dx, dy;  // a point on its text, from its top-left
};

const Target kEditBox{"edit box", kAddrEdit, 20, 10};
const Target kComboField{"combo field", kWebTypeCombo, 20, 10};
const Target kOutputBox{"output box", kOutputEdit, 60, 60};

class EditMenu : public GuiTest {
protected:
    // Whoever held the clipboard (an xclip left running, say) gives it up to
    // our owner, which then goes away and leaves it to nobody.
    static void EmptyClipboard() { ClipboardServer taken(OwnDisplay(), ""); }

    static GuiSession::EditMenuState RightClick(GuiSession& s, const Target& target) {
        s.Click(target.control, target.dx, target.dy, 3);
        return s.EditMenu();
    }

    // Esc must close the menu and leave the window open.
    static void CloseWithEsc(GuiSession& s) {
        s.Key(XK_Escape);
        ASSERT_TRUE(s.Running()) << s.Stderr();
        EXPECT_FALSE(s.EditMenu().open);
    }

    // Waits until `owner` has handed its text over and the program has taken it.
    static bool Delivered(GuiSession& s, const ClipboardServer& owner, int transfers) {
        const Clock::time_point deadline = Clock::now() + 5s;
        while (owner.TextTransfers() < transfers) {
            if (Clock::now() >= deadline) return false;
            std::this_thread::sleep_for(2ms);
            s.Sync();
        }
        s.Sync();
        return true;
    }
};

TEST_F(EditMenu, RightClickOpensItAndKeepsCaretSelectionAndText) {
    EmptyClipboard();
    GuiSession& s = Session();
    for (const Target& target : {kEditBox, kComboField, kOutputBox}) {
        CheckRow(target.label, [&] {
            s.Click(target.control);
            s.Key(XK_End, kCtrl);
            s.TypeAscii("abc");
            s.Key(XK_Left, kShift);
            s.Key(XK_Left, kShift);
            const std::string text = s.Text(target.control);
            const bool hasCaret = target.control != kWebTypeCombo;
            const std::size_t caret = hasCaret ? s.Caret(target.control) : 0;
            s.Click(kCommandEdit);  // the focus elsewhere, to be taken back

            const auto menu = RightClick(s, target);
            ASSERT_TRUE(menu.open);
            // Typed, two characters selected, the clipboard empty.
            EXPECT_EQ(menu.items, "111011");
            EXPECT_EQ(s.Focus(), target.control);
            CloseWithEsc(s);
            EXPECT_EQ(s.Focus(), target.control);
            EXPECT_EQ(s.Text(target.control), text);
            if (hasCaret) {
                EXPECT_EQ(s.Caret(target.control), caret);
            }
        });
    }
}

// In one session, in this order: nothing is on the clipboard until a row
// copies or another program offers a text.
TEST_F(EditMenu, ItemsAreGreyedWhenTheyCannotApply) {
    struct Row {
        const char* label;
        Target target;
        std::function<void(GuiSession&)> prepare;
        const char* items;
    };
    auto keys = [](std::vector<std::pair<unsigned long, unsigned>> strokes) {
        return [strokes](GuiSession& s) {
            for (auto [keysym, modifiers] : strokes) s.Key(keysym, modifiers);
        };
    };
    const Target port{"port", kPortEdit, 20, 10};
    const Target token{"token", kTokenEdit, 20, 10};
    const std::vector<Row> rows = {
        {"untouched field, caret only", kEditBox, [](GuiSession&) {}, "000001"},
        {"untouched field, all selected", port, keys({{XK_a, kCtrl}}), "011010"},
        {"typed, then emptied", kEditBox, keys({{XK_a, kCtrl}, {XK_BackSpace, 0}}), "100000"},
        {"typed, part selected", token, keys({{XK_End, 0}, {XK_x, 0}, {XK_Left, kShift}}), "111011"},
        {"a pick from the list after typing", kComboField,
         [](GuiSession& s) {
             s.TypeAscii("zz");
             s.Key(XK_Down);
         },
         "011010"},
        {"output box as the program wrote it", kOutputBox, [](GuiSession&) {}, "000001"},
        {"output box typed into", kOutputBox, [](GuiSession& s) { s.TypeAscii("x"); }, "100001"},
        {"output box rewritten by the program after typing", kOutputBox,
         [](GuiSession& s) {
             s.ClickTabHeader(kMainTabs, kServerPage);
             s.Click(kOutputEdit);
             s.TypeAscii("x");
             s.Click(kServerButton);
         },
         "000001"},
        {"output box emptied by a page change", kOutputBox,
         [](GuiSession& s) { s.ClickTabHeader(kMainTabs, kClientPage); }, kAllGreyed},
        {"the program's own copy on the clipboard", Target{"command", kCommandEdit, 20, 10},
         keys({{XK_a, kCtrl}, {XK_c, kCtrl}, {XK_End, 0}}), "000101"},
    };
    EmptyClipboard();
    GuiSession& s = Session();
    for (const Row& row : rows) {
        CheckRow(row.label, [&] {
            if (row.target.control != kOutputEdit) s.Click(row.target.control, row.target.dx, row.target.dy);
            row.prepare(s);
            const auto menu = RightClick(s, row.target);
            ASSERT_TRUE(menu.open);
            EXPECT_EQ(menu.items, row.items);
            CloseWithEsc(s);
        });
    }
    CheckRow("another program's text on the clipboard, then pasted", [&] {
        ClipboardServer owner(OwnDisplay(), "elsewhere");
        s.Click(kPortEdit);
        s.Key(XK_End);
        s.TypeAscii("9");
        auto menu = RightClick(s, Target{"port", kPortEdit, 20, 10});
        ASSERT_TRUE(menu.open);
        EXPECT_EQ(menu.items, "100101");
        s.Key(XK_p);
        ASSERT_TRUE(Delivered(s, owner, 1));
        EXPECT_EQ(s.Text(kPortEdit), "70009elsewhere");
        // A paste starts a fresh undo history.
        menu = RightClick(s, Target{"port", kPortEdit, 20, 10});
        EXPECT_EQ(menu.items, "000101");
        CloseWithEsc(s);
    });
}

// Each item against its key, from the same start: the text right after,
// then the text once '#' is typed (where the caret and selection were) and
// the clipboard pasted at the end (what went onto it).
TEST_F(EditMenu, EachItemDoesWhatItsKeyDoes) {
    struct Row {
        const char* item;
        unsigned long letter;
        unsigned long keysym;
        unsigned modifiers;
        std::vector<std::string> inEditBox;  // empty: compared with the key only
    };
    // Delete before cut and copy, which put the selection on the clipboard.
    const std::vector<Row> rows = {
        {"undo", XK_u, XK_z, kCtrl, {}},
        {"delete", XK_d, XK_Delete, 0, {"hello ", "hello #CLIP"}},
        {"select all", XK_a, XK_a, kCtrl, {"hello world", "#CLIP"}},
        {"paste", XK_p, XK_v, kCtrl, {"hello CLIP", "hello CLIP#CLIP"}},
        {"cut", XK_t, XK_x, kCtrl, {"hello ", "hello #world"}},
        {"copy", XK_c, XK_c, kCtrl, {"hello world", "hello #world"}},
    };
    GuiSession& s = Session();
    // The clipboard holds the program's own text, so every paste is at once.
    s.Click(kCommandEdit);
    s.Key(XK_a, kCtrl);
    s.TypeAscii("CLIP");
    s.Key(XK_a, kCtrl);
    s.Key(XK_c, kCtrl);

    for (const Target& target : {kEditBox, kComboField, kOutputBox}) {
        auto run = [&](const Row& row, bool byMenu) {
            s.Click(target.control, target.dx, target.dy);
            s.Key(XK_a, kCtrl);
            s.TypeAscii("hello world");
            // An edit of its own at the start, so that undo does the same
            // whatever the text was before: the 'h' retyped.
            s.Key(XK_Home);
            s.Key(XK_Delete);
            s.TypeAscii("h");
            s.Key(XK_End);
            for (int i = 0; i < 5; ++i) s.Key(XK_Left, kShift);
            if (byMenu) {
                if (!RightClick(s, target).open) throw GuiError("the menu did not open");
                s.Key(row.letter);
                if (s.EditMenu().open) throw GuiError("the menu stayed open");
            } else {
                s.Key(row.keysym, row.modifiers);
            }
            std::vector<std::string> seen{s.Text(target.control)};
            s.TypeAscii("#");
            s.Key(XK_End);
            s.Key(XK_v, kCtrl);
            seen.push_back(s.Text(target.control));
            return seen;
        };
        for (const Row& row : rows) {
            CheckRow(std::string(target.label) + ", " + row.item, [&] {
                const auto byMenu = run(row, true);
                EXPECT_EQ(s.Focus(), target.control);
                const auto byKey = run(row, false);
                EXPECT_EQ(byMenu, byKey);
                if (target.control == kAddrEdit && !row.inEditBox.empty()) {
                    EXPECT_EQ(byMenu, row.inEditBox);
                }
            });
        }
    }
}

TEST_F(EditMenu, ShiftF10AndTheMenuKeyOpenItAtTheField) {
    struct Key {
        const char* label;
        unsigned long keysym;
        unsigned modifiers;
    };
    GuiSession& s = Session();
    for (const Target& target : {kEditBox, kComboField, kOutputBox}) {
        for (const Key& key : {Key{"Shift+F10", XK_F10, kShift}, Key{"Menu", XK_Menu, 0}}) {
            CheckRow(std::string(target.label) + ", " + key.label, [&] {
                s.Click(target.control, target.dx, target.dy);
                s.Key(key.keysym, key.modifiers);
                const auto menu = s.EditMenu();
                ASSERT_TRUE(menu.open);
                const ControlGeometry g = s.Geometry(target.control);
                EXPECT_GE(menu.rect.x, g.x);
                EXPECT_LE(menu.rect.x, g.x + g.w);
                EXPECT_GT(menu.rect.y, g.y);
                EXPECT_LE(menu.rect.y, g.y + g.h);
                CloseWithEsc(s);
                EXPECT_EQ(s.Focus(), target.control);
            });
        }
    }
    CheckRow("F10 alone and Ctrl+Shift+F10 open nothing", [&] {
        s.Click(kAddrEdit);
        s.Key(XK_F10);
        EXPECT_FALSE(s.EditMenu().open);
        s.Key(XK_F10, kShift | kCtrl);
        EXPECT_FALSE(s.EditMenu().open);
    });
    CheckRow("after the menu the window's Esc closes it again", [&] {
        s.Click(kAddrEdit);
        s.Key(XK_Menu);
        ASSERT_TRUE(s.EditMenu().open);
        CloseWithEsc(s);
        s.SendKey(XK_Escape);
        EXPECT_EQ(s.WaitExit(), 0);
    });
}

TEST_F(EditMenu, PicksByArrowsEnterAndPointerButNeverAGreyedItem) {
    EmptyClipboard();
    GuiSession& s = Session();
    s.Click(kAddrEdit);
    auto menu = RightClick(s, kEditBox);
    ASSERT_TRUE(menu.open);
    ASSERT_EQ(menu.items, "000001");
    for (unsigned long letter : {XK_u, XK_c, XK_p}) {
        s.Key(letter);
        EXPECT_TRUE(s.EditMenu().open) << "a greyed item's letter closed the menu";
    }
    // Down passes over the greyed items to 全选.
    s.Key(XK_Down);
    s.Key(XK_Return);
    EXPECT_FALSE(s.EditMenu().open);
    s.TypeAscii("#");
    EXPECT_EQ(s.Text(kAddrEdit), "#");

    // A click on the first row, 撤消, brings the text back.
    menu = RightClick(s, kEditBox);
    ASSERT_TRUE(menu.open);
    ASSERT_EQ(menu.items.front(), '1');
    s.ClickAt(menu.rect.x + menu.rect.w / 2, menu.rect.y + menu.rect.h / 12);
    EXPECT_FALSE(s.EditMenu().open);
    EXPECT_EQ(s.Text(kAddrEdit), "192.168.1.100");

    // A click outside closes it and does nothing else.
    menu = RightClick(s, kEditBox);
    ASSERT_TRUE(menu.open);
    s.Click(kPortEdit);
    EXPECT_FALSE(s.EditMenu().open);
    EXPECT_TRUE(s.Running());
    EXPECT_EQ(s.Text(kAddrEdit), "192.168.1.100");
}

TEST_F(EditMenu, PasteFromTheOutputBoxMenuTakesAnotherProgramsText) {
    GuiSession& s = Session();
    ClipboardServer owner(OwnDisplay(), "one\r\ntwo", ClipboardOwner::kToolkit);
    s.Click(kOutputEdit);
    s.Key(XK_Home, kCtrl);
    auto menu = RightClick(s, kOutputBox);
    ASSERT_TRUE(menu.open);
    EXPECT_EQ(menu.items[3], '1');
    s.Key(XK_p);
    ASSERT_TRUE(Delivered(s, owner, 1));
    const std::string text = s.Text(kOutputEdit);
    EXPECT_EQ(text.substr(0, 10), "one\r\ntwo[c");
}

TEST_F(EditMenu, NothingElseOpensIt) {
    GuiSession& s = Session();
    CheckRow("the about page's labels and picture", [&] {
        s.ClickTabHeader(kMainTabs, kAboutPage);
        for (const char* control : {"标签45", "标签43", "标签42", "标签41", "图片框1"}) {
            s.Click(control, 3);
            EXPECT_FALSE(s.EditMenu().open) << control;
        }
        s.ClickTabHeader(kMainTabs, kClientPage);
    });
    CheckRow("letters over an open drop-down list", [&] {
        s.Click(kWebTypeCombo);
        s.TypeAscii("typed");
        // The button that opens the list is at the field's right end.
        const ControlGeometry combo = s.Geometry(kWebTypeCombo);
        s.Click(kWebTypeCombo, combo.w - 6, combo.h / 2);
        ASSERT_TRUE(s.ListOpen());
        for (unsigned long letter : {XK_u, XK_t, XK_c, XK_p, XK_d, XK_a}) s.Key(letter);
        EXPECT_TRUE(s.ListOpen());
        EXPECT_FALSE(s.EditMenu().open);
        EXPECT_EQ(s.Text(kWebTypeCombo), "typed");
        s.Click(kAddrEdit);  // a press outside closes the list, picking nothing
        EXPECT_FALSE(s.ListOpen());
        EXPECT_EQ(s.Text(kWebTypeCombo), "typed");
        EXPECT_TRUE(s.Running());
    });
}

}  // namespace
}  // namespace quillon::gui
