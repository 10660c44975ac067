// A push button; never the default button, so Enter does not press it.
#pragma once

#include <FL/Fl_Button.H>

#include "runtime/fltk/control.h"

namespace quillon::runtime {

class PushButton : public Fl_Button, public ControlWidget {
public:
    PushButton(const window::ControlEntry& entry, EventSink& sink, int x, int y);

    Fl_Widget* Widget() override { return this; }
    std::string GetText() const override { return caption_; }
    void PutText(std::string_view text) override;

    int handle(int event) override;
    void draw() override;

private:
    static void Clicked(Fl_Widget*, void* self);
    std::string caption_;
};

}  // namespace quillon::runtime
