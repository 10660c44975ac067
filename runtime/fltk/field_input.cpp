#include "runtime/fltk/field_input.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <climits>

#include "runtime/fltk/look.h"
#include "runtime/fltk/selection_receiver.h"

namespace quillon::runtime {
namespace {

// The toolkit keeps one undo record for all its fields: the field whose edit
// went through it last, unless a text was written into that field since.
const FieldInput* undoHolder = nullptr;

}  // namespace

template <typename Edit>
int FieldInput::Tracked(Edit edit) {
    // Every edit sets the changed flag, and writing a text clears it.
    const bool changedBefore = changed();
    clear_changed();
    const int used = edit();
    if (changed())
        undoHolder = this;
    else if (changedBefore)
        set_changed();
    return used;
}

std::string_view FirstLine(std::string_view text) {
    // A control text ends at its first NUL, as it does for the platform.
    const auto end = text.find_first_of(std::string_view("\r\n\0", 3));
    return end == std::string_view::npos ? text : text.substr(0, end);
}

FieldInput::FieldInput(int x, int y, int w, int h) : Fl_Input(x, y, w, h) {
    label(nullptr);
    color(FL_WHITE);
    textfont(kGuiFont);
    textsize(kGuiFontSize);
    textcolor(FL_BLACK);
    when(FL_WHEN_NEVER);
    maximum_size(INT_MAX);
}

std::string FieldInput::Text() const {
    return std::string(value(), static_cast<std::size_t>(size()));
}

void FieldInput::SetText(std::string_view text) {
    const auto line = FirstLine(text);
    value(line.data(), static_cast<int>(line.size()));
    position(0, 0);
}

void FieldInput::PasteText(std::string_view pasted) {
    if (readonly()) return;
    const auto line = FirstLine(pasted);
    const auto start = static_cast<std::size_t>(std::min(position(), mark()));
    const auto end = static_cast<std::size_t>(std::max(position(), mark()));
    const std::string_view current(value(), static_cast<std::size_t>(size()));
    // Built whole rather than through the widget's replace, which reads past
    // a paste that ends inside a UTF-8 sequence.
    std::string text;
    text.reserve(current.size() - (end - start) + line.size());
    text.append(current.substr(0, start)).append(line).append(current.substr(end));
    value(text.data(), static_cast<int>(text.size()));
    const int caret = static_cast<int>(start + line.size());
    position(caret, caret);
    set_changed();
    if (undoHolder == this) undoHolder = nullptr;  // the write took the record
}

int FieldInput::handle(int event) {
    if (const int used = HandleEditMenuEvent(*this, event)) return used;
    // Texts of other programs come through our own receiving, not the toolkit's.
    if (const int selection = event == FL_KEYBOARD ? FieldPasteKey() : -1; selection >= 0) {
        if (!readonly()) RequestPaste(*this, selection);
        return 1;
    }
    if (event == FL_RELEASE && Fl::event_button() == FL_MIDDLE_MOUSE) {
        Fl::event_is_click(0);  // no double click picking a word
        RequestPaste(*this, 0);
        if (readonly()) do_callback();
        return 1;
    }
    if (event == FL_PASTE) {
        PasteText(std::string_view(Fl::event_text(), static_cast<std::size_t>(Fl::event_length())));
        return 1;
    }
    return Tracked([&] { return Fl_Input::handle(event); });
}

bool FieldInput::CanUndo() const {
    return undoHolder == this && changed();
}

bool FieldInput::CanSelectAll() const {
    return size() > 0 && (std::min(position(), mark()) > 0 || std::max(position(), mark()) < size());
}

void FieldInput::Undo() {
    Tracked([this] { return undo(); });
}

void FieldInput::Cut() {
    copy(1);
    Delete();
}

void FieldInput::Delete() {
    Tracked([this] { return cut(); });
}

void FieldInput::Paste() {
    // As Ctrl+V: the text comes through our own receiving.
    RequestPaste(*this, 1);
}

void FieldInput::MenuAnchor(int& ax, int& ay) const {
    // Below the caret; the toolkit offers no caret position, so it is measured.
    fl_font(textfont(), textsize());
    const int left = x() + Fl::box_dx(box());
    const int right = x() + w() - Fl::box_dx(box());
    const int caret = left + static_cast<int>(fl_width(value(), position())) - xscroll();
    ax = std::clamp(caret, left, right);
    ay = y() + h();
}

void FieldInput::draw() {
    // Like the platform's fields, a selection shows only while the field has the focus.
    selection_color(Fl::focus() == this ? FL_SELECTION_COLOR : FL_WHITE);
    Fl_Input::draw();
}

}  // namespace quillon::runtime
