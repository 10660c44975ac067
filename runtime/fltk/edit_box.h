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

}  // namespace quillon::runtime
