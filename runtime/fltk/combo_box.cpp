/*
 * Joins a text field and a drop button into one control. Both parts call back into the owning
 * group: a left press on the button, or F4 or Alt+Down in the field, opens the list, while plain
 * Up and Down step through the items. Either way the choice ends in Pick, which sets the current
 * index and the field's text together. PutText changes the text alone, so the index may name an
 * item other than the one shown.
 */
#include "runtime/fltk/combo_box.h"

#include <FL/Fl.H>
#include <FL/Fl_Menu_Item.H>
#include <FL/fl_draw.H>

#include <vector>

#include "runtime/fltk/keyboard.h"
#include "runtime/fltk/look.h"

namespace quillon::runtime {
namespace {

constexpr int kButtonWidth = 17;

}  // namespace

// Flat, because ComboBox::draw paints one frame around field and button together.
ComboField::ComboField(ComboBox& owner, int x, int y, int w, int h) : FieldInput(x, y, w, h), owner_(owner) {
    box(FL_FLAT_BOX);
}

int ComboField::handle(int event) {
    // F4 and Alt+Down open the list, as in any drop-down combo box.
    if (event == FL_KEYBOARD && !Fl::event_state(FL_CTRL | FL_META | FL_SHIFT)) {
        const bool alt = Fl::event_state(FL_ALT) != 0;
        if ((Fl::event_key() == FL_F + 4 && !alt) || (Fl::event_key() == FL_Down && alt)) {
            owner_.OpenList();
            return 1;
        }
    }
    // Shift is not excluded here, so Shift+Up and Shift+Down step too instead of reaching the
    // field.
    if (event == FL_KEYBOARD && !Fl::event_state(FL_CTRL | FL_ALT | FL_META)) {
        if (Fl::event_key() == FL_Up) {
            owner_.Step(-1);
            return 1;
        }
        if (Fl::event_key() == FL_Down) {
            owner_.Step(1);
            return 1;
        }
    }
    return FieldInput::handle(event);
}

ComboDropButton::ComboDropButton(ComboBox& owner, int x, int y, int w, int h) : Fl_Widget(x, y, w, h), owner_(owner) {
    label(nullptr);
    clear_visible_focus();
}

int ComboDropButton::handle(int event) {
    if (event == FL_PUSH && Fl::event_button() == FL_LEFT_MOUSE) {
        owner_.OpenList();
        return 1;
    }
    return Fl_Widget::handle(event);
}

void ComboDropButton::draw() {
    draw_box(ButtonBox(false), x(), y(), w(), h(), FaceColour());
    fl_color(FL_BLACK);
    const int cx = x() + w() / 2;
    const int cy = y() + h() / 2;
    fl_polygon(cx - 4, cy - 2, cx + 4, cy - 2, cx, cy + 2);
}

// The parts meet inside a two-pixel frame: at width 120 the field is 99 wide and ends at x + 101,
// where the button starts.
ComboBox::ComboBox(const window::ControlEntry& entry, EventSink& sink, int x, int y)
    : Fl_Group(x, y, entry.rect.width, entry.rect.height),
      ControlWidget(entry, sink),
      field_(*this, x + 2, y + 2, entry.rect.width - 4 - kButtonWidth, entry.rect.height - 4),
      button_(*this, x + entry.rect.width - 2 - kButtonWidth, y + 2, kButtonWidth, entry.rect.height - 4) {
    // The base constructor opened this group, so both members became its children; without end()
    // widgets created later would land in it too.
    end();
    label(nullptr);
    box(FL_NO_BOX);
    clear_visible_focus();
    // Select the stored item first, then show the stored text, which may differ.
    current_ = entry.currentItem;
    PutText(entry.text);
}

std::string ComboBox::GetText() const {
    return field_.Text();
}

void ComboBox::PutText(std::string_view text) {
    field_.SetText(text);
}

void ComboBox::Pick(int index) {
    const auto& items = Entry().items;
    if (index < 0 || index >= static_cast<int>(items.size())) return;
    current_ = index;
    const auto& text = items[static_cast<std::size_t>(index)];
    field_.value(text.data(), static_cast<int>(text.size()));
    // Caret at the end, mark at 0: the whole text is selected, so typing replaces it.
    field_.position(field_.size(), 0);
}

// Clamps instead of wrapping: with 5 items and index 4, a step down gives 5, then 4 again. Pick
// still runs, so text typed over the item is replaced by the item's own.
void ComboBox::Step(int delta) {
    const int count = static_cast<int>(Entry().items.size());
    if (count == 0) return;
    int next = current_ + delta;
    if (next < 0) next = 0;
    if (next >= count) next = count - 1;
    Pick(next);
}

void ComboBox::OpenList() {
    const auto& items = Entry().items;
    // One entry more than the items: the last keeps a null text, which ends the menu for the
    // toolkit.
    std::vector<Fl_Menu_Item> menu(items.size() + 1);
    for (std::size_t i = 0; i < items.size(); ++i) {
        menu[i] = Fl_Menu_Item{};
        menu[i].text = items[i].c_str();
        menu[i].labelfont_ = kGuiFont;
        menu[i].labelsize_ = kGuiFontSize;
        menu[i].labelcolor_ = FL_BLACK;
        menu[i].labeltype_ = static_cast<uchar>(PlainLabel());
    }
    menu.back() = Fl_Menu_Item{};
    field_.take_focus();
    const int count = static_cast<int>(items.size());
    // The stored index is not checked on construction; one out of range would point past the menu,
    // so the first row stands in.
    const int current = (current_ >= 0 && current_ < count) ? current_ : 0;
    // The toolkit lays the list over the rectangle it is given, with the
    // highlighted item on it; a rectangle as far below the field as that
    // item's row puts the list's first row just under the field.
    const int rowHeight = ListRowHeight();
    // An Esc pressed while the list is open closes the window when the scope ends.
    ModalListScope modal;
    const Fl_Menu_Item* picked = items.empty() ? nullptr
                                               : menu[0].pulldown(x(), y() + h() + current * rowHeight, w(), rowHeight,
                                                                  &menu[static_cast<std::size_t>(current)], nullptr);
    // Null means the list was dismissed: index and text stay as they were.
    if (picked) Pick(static_cast<int>(picked - menu.data()));
    field_.take_focus();
}

void ComboBox::draw() {
    draw_box(FieldBox(), x(), y(), w(), h(), FL_WHITE);
    draw_children();
}

}  // namespace quillon::runtime
