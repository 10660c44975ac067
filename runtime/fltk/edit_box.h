// A single-line edit box: sunken frame, black on white, no line breaks.
#pragma once

#include "runtime/fltk/control.h"
#include "runtime/fltk/field_input.h"

namespace quillon::runtime {

class EditBox : public FieldInput, public ControlWidget {
public:
    EditBox(const window::ControlEntry& entry, EventSink& sink, int x, int y);

    Fl_Widget* Widget() override { return this; }
    std::string GetText() const override { return Text(); }
    void PutText(std::string_view text) override { SetText(text); }

    void draw() override;
};

}  // namespace quillon::runtime
