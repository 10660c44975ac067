// A single-line edit box: sunken frame, black on white, no line breaks.
#pragma once

#include <FL/Fl_Input.H>

#include "runtime/fltk/control.h"

namespace quillon::runtime {

class EditBox : public Fl_Input, public ControlWidget {
public:
    EditBox(const window::ControlEntry& entry, EventSink& sink, int x, int y);

    Fl_Widget* Widget() override { return this; }
    std::string GetText() const override;
    void PutText(std::string_view text) override;

    int handle(int event) override;
    void draw() override;
};

// The first line of a text: what a single-line field keeps of a paste.
std::string_view FirstLine(std::string_view text);

// Replaces the selection of a single-line field with the first line of a
// pasted text, byte for byte.
void PasteFirstLine(Fl_Input& input, std::string_view pasted);

// Fields have no length limit of their own.
void RemoveLengthLimit(Fl_Input& input);

}  // namespace quillon::runtime
