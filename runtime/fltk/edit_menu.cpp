#include "runtime/fltk/edit_menu.h"

#include <FL/Fl.H>
#include <FL/Fl_Menu_Item.H>
#include <FL/Fl_Widget.H>
#include <FL/x.H>
#include <X11/Xlib.h>

#include <array>
#include <cstddef>

#include "runtime/fltk/look.h"

// The toolkit's own record of what the program holds on the clipboard; it
// declares these for its own sources only.
extern Window fl_message_window;
extern char fl_i_own_selection[2];
extern int fl_selection_length[2];

namespace quillon::runtime {
namespace {

enum Item : std::size_t { kUndo, kCut, kCopy, kPaste, kDelete, kSelectAll, kItemCount };

struct ItemText {
    const char* caption;  // '&' marks the letter that picks the item
    int letter;
};

constexpr std::array<ItemText, kItemCount> kItems = {{
    {"撤消(&U)", 'u'},
    {"剪切(&T)", 't'},
    {"复制(&C)", 'c'},
    {"粘贴(&P)", 'p'},
    {"删除(&D)", 'd'},
    {"全选(&A)", 'a'},
}};

using Enabled = std::array<bool, kItemCount>;

struct OpenMenu {
    bool open = false;
    Enabled enabled{};
    int picked = -1;  // by its letter
};

OpenMenu menu;
// The target of the right press under way: its release opens the menu.
const EditTarget* pressed = nullptr;

// Another program's clipboard is taken as holding text; what it really
// offers is only known after a round trip, which a menu must not wait for.
bool ClipboardHasText() {
    if (!fl_display) return false;
    const Window owner = XGetSelectionOwner(fl_display, XInternAtom(fl_display, "CLIPBOARD", False));
    if (owner == None) return false;
    if (owner != fl_message_window) return true;
    return fl_i_own_selection[1] && fl_selection_length[1] > 0 && Fl::clipboard_contains(Fl::clipboard_plain_text);
}

Enabled Applicable(const EditTarget& target) {
    const bool selection = target.HasSelection();
    return {target.CanUndo(), selection, selection, ClipboardHasText(), selection, target.CanSelectAll()};
}

void Run(EditTarget& target, std::size_t item) {
    switch (item) {
        case kUndo: target.Undo(); break;
        case kCut: target.Cut(); break;
        case kCopy: target.Copy(); break;
        case kPaste: target.Paste(); break;
        case kDelete: target.Delete(); break;
        case kSelectAll: target.SelectAll(); break;
        default: break;
    }
}

struct OpenScope {
    explicit OpenScope(const Enabled& enabled) { menu = OpenMenu{true, enabled, -1}; }
    ~OpenScope() { menu.open = false; }
    OpenScope(const OpenScope&) = delete;
    OpenScope& operator=(const OpenScope&) = delete;
};

// Opens the menu with its top-left at (x, y) in the coordinates of the
// window of the event being handled, and runs the item picked.
void Open(EditTarget& target, int x, int y) {
    Fl_Widget& widget = target.EditWidget();
    if (Fl::focus() != &widget) widget.take_focus();
    const Enabled enabled = Applicable(target);
    std::array<Fl_Menu_Item, kItemCount + 1> items{};
    for (std::size_t i = 0; i < kItemCount; ++i) {
        Fl_Menu_Item& item = items[i];
        item.text = kItems[i].caption;
        item.flags = (enabled[i] ? 0 : FL_MENU_INACTIVE) | (i == kUndo || i == kDelete ? FL_MENU_DIVIDER : 0);
        item.labeltype_ = FL_NORMAL_LABEL;  // draws the '&' letter underlined
        item.labelfont_ = kGuiFont;
        item.labelsize_ = kGuiFontSize;
        item.labelcolor_ = FL_BLACK;
    }
    Fl_Widget_Tracker alive(&widget);
    const Fl_Menu_Item* chosen = nullptr;
    int picked = -1;
    {
        OpenScope scope(enabled);
        chosen = items[0].popup(x, y);
        picked = menu.picked;
    }
    if (alive.deleted()) return;
    if (picked < 0 && chosen) picked = static_cast<int>(chosen - items.data());
    if (picked < 0) return;
    const auto item = static_cast<std::size_t>(picked);
    // Enter takes whatever row the pointer rests on, a greyed one too.
    if (item < kItemCount && enabled[item]) Run(target, item);
}

bool MenuKey() {
    const int key = Fl::event_key();
    if (Fl::event_state(FL_CTRL | FL_ALT | FL_META)) return false;
    const bool shift = Fl::event_state(FL_SHIFT) != 0;
    return (key == FL_F + 10 && shift) || (key == FL_Menu && !shift);
}

}  // namespace

int HandleEditMenuEvent(EditTarget& target, int event) {
    switch (event) {
        case FL_PUSH:
            if (Fl::event_button() != FL_RIGHT_MOUSE || !target.MenuArea(Fl::event_x(), Fl::event_y())) return 0;
            // The press focuses the field but leaves its caret and selection.
            pressed = &target;
            if (Fl::focus() != &target.EditWidget()) target.EditWidget().take_focus();
            return 1;
        case FL_DRAG: return pressed == &target ? 1 : 0;
        case FL_RELEASE:
            if (Fl::event_button() != FL_RIGHT_MOUSE || pressed != &target) return 0;
            pressed = nullptr;
            // Opened on the release, as the platform does: the menu's own
            // loop then never sees the button that opened it.
            Open(target, Fl::event_x(), Fl::event_y());
            return 1;
        case FL_KEYBOARD: {
            if (!MenuKey()) return 0;
            int x = 0, y = 0;
            target.MenuAnchor(x, y);
            Open(target, x, y);
            return 1;
        }
        default: return 0;
    }
}

bool PickEditMenuLetter(int key) {
    if (!menu.open || Fl::event_state(FL_CTRL | FL_META)) return false;
    for (std::size_t i = 0; i < kItemCount; ++i) {
        if (kItems[i].letter != key) continue;
        if (!menu.enabled[i]) return false;
        menu.picked = static_cast<int>(i);
        return true;
    }
    return false;
}

std::string EditMenuItems() {
    std::string items;
    if (!menu.open) return items;
    for (bool enabled : menu.enabled) items += enabled ? '1' : '0';
    return items;
}

}  // namespace quillon::runtime
