#include "runtime/fltk/keyboard.h"

#include <FL/Fl.H>

#include <cctype>

#include "runtime/fltk/edit_menu.h"
#include "runtime/fltk/live_window.h"

namespace quillon::runtime {
namespace {

LiveWindow* attached = nullptr;
bool listOpen = false;
bool closeRequested = false;

// The keys an open list answers. The toolkit's list also walks on Tab,
// BackSpace, Left and Right, and fails on them when the pointer has left it.
bool ListKey(int key) {
    switch (key) {
        case FL_Escape:
        case FL_Enter:
        case FL_KP_Enter:
        case FL_Up:
        case FL_Down:
        case FL_Home:
        case FL_End:
        case FL_Page_Up:
        case FL_Page_Down: return true;
        default: return false;
    }
}

// F4 and Alt+Up close an open drop-down list, as F4 and Alt+Down open it.
bool ClosesList(int key) {
    return (key == FL_F + 4 && !Fl::event_state(FL_ALT)) || (key == FL_Up && Fl::event_state(FL_ALT));
}

// Keys of the window itself; true when the key is used up here.
bool WindowKey(LiveWindow& live) {
    const auto& window = live.definition.window;
    const int key = Fl::event_key();
    const bool ctrl = Fl::event_state(FL_CTRL) != 0;
    const bool alt = Fl::event_state(FL_ALT) != 0;
    if (key == FL_Escape) {
        if (window.escCloses) live.window.Close();
        return true;
    }
    if (key == FL_Tab) {
        if (!ctrl && !alt) live.focus.Move(Fl::event_state(FL_SHIFT) == 0);
        return true;
    }
    if (key == FL_F + 1 && !window.helpKey) return true;
    // No caption marks an access key, so Alt with a letter or digit does nothing.
    if (alt && key < 128 && std::isalnum(key)) return true;
    if (Fl_Widget* focus = Fl::focus()) {
        if (focus->window() == &live.window) focus->handle(FL_KEYBOARD);
    }
    // Nothing else acts on a key: no default button, no arrow-key navigation.
    return true;
}

int Dispatch(int event, Fl_Window* target) {
    LiveWindow* live = attached;
    if (event == FL_KEYBOARD && live) {
        if (Fl::grab() || listOpen) {
            // A list or menu is open and takes the key; Esc over a drop-down list
            // still closes the window after it.
            const int key = Fl::event_key();
            if (PickEditMenuLetter(key)) {
                // An item's letter picks it; the menu then closes as on Esc.
                Fl::e_keysym = FL_Escape;
                return Fl::handle_(event, target);
            }
            if (listOpen && ClosesList(key)) {
                // The list's own loop closes on Esc; this one keeps the window open.
                Fl::e_keysym = FL_Escape;
                return Fl::handle_(event, target);
            }
            if (key == FL_Escape && listOpen) closeRequested = true;
            if (!ListKey(key)) return 1;
        } else if (target == &live->window && WindowKey(*live)) {
            live->focus.Note();
            return 1;
        }
    }
    const int used = Fl::handle_(event, target);
    if (live && attached == live) live->focus.Note();
    return used;
}

}  // namespace

void AttachKeyboard(LiveWindow& live) {
    attached = &live;
    Fl::event_dispatch(Dispatch);
}

void DetachKeyboard() {
    Fl::event_dispatch(nullptr);
    attached = nullptr;
}

ModalListScope::ModalListScope() {
    listOpen = true;
}

ModalListScope::~ModalListScope() {
    listOpen = false;
    if (closeRequested && attached) {
        closeRequested = false;
        attached->window.Close();
    }
}

bool ModalListOpen() {
    return listOpen;
}

}  // namespace quillon::runtime
