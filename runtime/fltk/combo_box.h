// An editable drop-down combo box: a field the user may type into, and a
// button that opens the list of items below it.
#pragma once

#include <FL/Fl_Group.H>

#include "runtime/fltk/control.h"
#include "runtime/fltk/field_input.h"

namespace quillon::runtime {

class ComboBox;

class ComboField : public FieldInput {
public:
    ComboField(ComboBox& owner, int x, int y, int w, int h);
    int handle(int event) override;

private:
    ComboBox& owner_;
};

class ComboDropButton : public Fl_Widget {
public:
    ComboDropButton(ComboBox& owner, int x, int y, int w, int h);
    int handle(int event) override;
    void draw() override;

private:
    ComboBox& owner_;
};

class ComboBox : public Fl_Group, public ControlWidget {
public:
    ComboBox(const window::ControlEntry& entry, EventSink& sink, int x, int y);

    Fl_Widget* Widget() override { return this; }
    Fl_Widget* FocusWidget() override { return &field_; }
    std::string GetText() const override;
    void PutText(std::string_view text) override;

    void OpenList();
    void Step(int delta);  // Up and Down walk the items
    void draw() override;

private:
    void Pick(int index);

    ComboField field_;
    ComboDropButton button_;
    int current_ = 0;
};

}  // namespace quillon::runtime
