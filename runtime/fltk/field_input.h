// The single-line text field inside edit boxes and combo boxes: black on
// white, no length limit, no line breaks, and pastes taken byte for byte.
#pragma once

#include <FL/Fl_Input.H>

#include <string>
#include <string_view>

#include "runtime/fltk/edit_menu.h"

namespace quillon::runtime {

class FieldInput : public Fl_Input, public EditTarget {
public:
    FieldInput(int x, int y, int w, int h);

    std::string Text() const;
    // Keeps the first line of the text and puts the caret at its start.
    void SetText(std::string_view text);

    int handle(int event) override;
    void draw() override;

    // The edit menu's items.
    Fl_Widget& EditWidget() override { return *this; }
    bool CanUndo() const override;
    bool HasSelection() const override { return position() != mark(); }
    bool CanSelectAll() const override;
    void Undo() override;
    void Cut() override;
    void Copy() override { copy(1); }
    void Paste() override;
    void Delete() override;
    void SelectAll() override { position(0, size()); }
    void MenuAnchor(int& x, int& y) const override;

private:
    void PasteText(std::string_view pasted);
    // Runs an edit of the toolkit's and notes whether it changed the text:
    // the field then holds the toolkit's one undo record.
    template <typename Edit>
    int Tracked(Edit edit);
};

// The first line of a text: what a single-line field keeps of it.
std::string_view FirstLine(std::string_view text);

}  // namespace quillon::runtime
