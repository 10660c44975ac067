#include "runtime/fltk/edit_box.h"

#include <FL/Fl.H>

#include "runtime/fltk/look.h"

namespace quillon::runtime {

std::string_view FirstLine(std::string_view text) {
    const auto end = text.find_first_of("\r\n");
    return end == std::string_view::npos ? text : text.substr(0, end);
}

EditBox::EditBox(const window::ControlEntry& entry, EventSink& sink, int x, int y)
    : Fl_Input(x, y, entry.rect.width, entry.rect.height), ControlWidget(entry, sink) {
    label(nullptr);
    box(FieldBox());
    color(FL_WHITE);
    textfont(kGuiFont);
    textsize(kGuiFontSize);
    textcolor(FL_BLACK);
    when(FL_WHEN_NEVER);
    PutText(entry.text);
}

std::string EditBox::GetText() const {
    return std::string(value(), static_cast<std::size_t>(size()));
}

void EditBox::PutText(std::string_view text) {
    const auto line = FirstLine(text);
    value(line.data(), static_cast<int>(line.size()));
    position(0, 0);
}

int EditBox::handle(int event) {
    if (event == FL_PASTE) {
        const auto line = FirstLine(std::string_view(Fl::event_text(), static_cast<std::size_t>(Fl::event_length())));
        replace(position(), mark(), line.data(), static_cast<int>(line.size()));
        return 1;
    }
    return Fl_Input::handle(event);
}

void EditBox::draw() {
    box(FieldBox());
    // Like the platform's fields, a selection shows only while the box has the focus.
    selection_color(Fl::focus() == this ? FL_SELECTION_COLOR : FL_WHITE);
    Fl_Input::draw();
}

}  // namespace quillon::runtime
