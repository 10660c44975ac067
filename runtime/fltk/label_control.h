// A label: fills its rectangle with its background and draws its caption.
#pragma once

#include <FL/Fl_Widget.H>

#include "runtime/fltk/control.h"

namespace quillon::runtime {

class LabelControl : public Fl_Widget, public ControlWidget {
public:
    LabelControl(const window::ControlEntry& entry, EventSink& sink, int x, int y);

    Fl_Widget* Widget() override { return this; }
    std::string GetText() const override { return caption_; }
    void PutText(std::string_view text) override;

    int handle(int event) override;
    void draw() override;

private:
    std::string caption_;
};

}  // namespace quillon::runtime
