// The window's controls, found by their name in the definition or by one of
// their widgets. Filled while the window builds them; the widgets belong to
// the window.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "runtime/fltk/control.h"

class Fl_Widget;

namespace quillon::runtime {

class ControlIndex {
public:
    void Add(ControlWidget& control);

    ControlWidget* Find(std::string_view name) const;
    // The control that owns a widget or one of its parts; null for none.
    ControlWidget* ControlOf(const Fl_Widget* widget) const;

private:
    std::map<std::string, ControlWidget*, std::less<>> byName_;
    std::map<const Fl_Widget*, ControlWidget*> byWidget_;
};

}  // namespace quillon::runtime
