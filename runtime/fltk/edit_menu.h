// The context menu of every text field and the output box, as standard edit
// controls have it: undo, cut, copy, paste, delete and select all, each
// greyed out when it cannot apply. A right click, Shift+F10 or the Menu key
// opens it; its items do what the same keys do.
#pragma once

#include <string>

class Fl_Widget;

namespace quillon::runtime {

// A widget that offers the menu's edits.
class EditTarget {
public:
    virtual ~EditTarget() = default;

    virtual Fl_Widget& EditWidget() = 0;
    // Whether the toolkit's undo would change anything now.
    virtual bool CanUndo() const = 0;
    virtual bool HasSelection() const = 0;
    // Some text, and not all of it selected yet.
    virtual bool CanSelectAll() const = 0;

    virtual void Undo() = 0;
    virtual void Cut() = 0;
    virtual void Copy() = 0;
    virtual void Paste() = 0;
    virtual void Delete() = 0;  // the selection, without copying it
    virtual void SelectAll() = 0;

    // Where the menu opens from the keyboard, in window coordinates.
    virtual void MenuAnchor(int& x, int& y) const = 0;
    // Whether a right press at this window point is meant for the menu.
    virtual bool MenuArea(int, int) const { return true; }
};

// Handles a right click and the menu keys; nonzero when the event was one
// of them. Call first in the target's handle().
int HandleEditMenuEvent(EditTarget& target, int event);

// While the menu is open: true when the key being handled picks an item by
// its letter. The menu must then be closed as by Esc; the item runs after.
bool PickEditMenuLetter(int key);

// Test hook, for the state probe: one digit per item, 1 enabled and 0
// greyed, in the menu's order; empty while no edit menu is open.
std::string EditMenuItems();

}  // namespace quillon::runtime
