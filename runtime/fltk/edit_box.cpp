#include "runtime/fltk/edit_box.h"

#include <FL/Fl.H>

#include <algorithm>
#include <climits>
#include <string>

#include "runtime/fltk/look.h"

namespace quillon::runtime {

std::string_view FirstLine(std::string_view text) {
    // A control text ends at its first NUL, as it does for the platform.
    const auto end = text.find_first_of(std::string_view("\r\n\0", 3));
    return end == std::string_view::npos ? text : text.substr(0, end);
}

void PasteFirstLine(Fl_Input& input, std::string_view pasted) {
    if (input.readonly()) return;
    const auto line = FirstLine(pasted);
    const auto start = static_cast<std::size_t>(std::min(input.position(), input.mark()));
    const auto end = static_cast<std::size_t>(std::max(input.position(), input.mark()));
    const std::string_view current(input.value(), static_cast<std::size_t>(input.size()));
    // Built whole rather than through the widget's replace, which reads past
    // a paste that ends inside a UTF-8 sequence.
    std::string text;
    text.reserve(current.size() - (end - start) + line.size());
    text.append(current.substr(0, start)).append(line).append(current.substr(end));
    input.value(text.data(), static_cast<int>(text.size()));
    const int caret = static_cast<int>(start + line.size());
    input.position(caret, caret);
    input.set_changed();
}

void RemoveLengthLimit(Fl_Input& input) {
    input.maximum_size(INT_MAX);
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
    RemoveLengthLimit(*this);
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
        PasteFirstLine(*this, std::string_view(Fl::event_text(), static_cast<std::size_t>(Fl::event_length())));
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
