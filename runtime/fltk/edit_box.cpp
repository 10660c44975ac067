/*
 * Joins the shared text field to the control interface, asking for the frame style again at every
 * draw.
 */
#include "runtime/fltk/edit_box.h"

#include "runtime/fltk/look.h"

namespace quillon::runtime {

EditBox::EditBox(const window::ControlEntry& entry, EventSink& sink, int x, int y)
    : FieldInput(x, y, entry.rect.width, entry.rect.height), ControlWidget(entry, sink) {
    box(FieldBox());
    SetText(entry.text);
}

void EditBox::draw() {
    box(FieldBox());
    FieldInput::draw();
}

}  // namespace quillon::runtime
