// A picture box: its back colour with the picture blended over it.
#pragma once

#include <FL/Fl_Widget.H>

#include <optional>
#include <vector>

#include "runtime/fltk/control.h"
#include "runtime/picture/picture.h"

namespace quillon::runtime {

class PictureBox : public Fl_Widget, public ControlWidget {
public:
    PictureBox(const window::ControlEntry& entry, EventSink& sink, int x, int y);

    Fl_Widget* Widget() override { return this; }
    int handle(int event) override;
    void draw() override;

private:
    std::vector<std::uint8_t> composed_;  // box-sized RGB, made on first draw
};

}  // namespace quillon::runtime
