/*
 * Keeps two maps to the same controls, one by name and one by widget; neither owns them.
 */
#include "runtime/fltk/control_index.h"

#include <FL/Fl_Group.H>
#include <FL/Fl_Widget.H>

namespace quillon::runtime {

void ControlIndex::Add(ControlWidget& control) {
    byName_[control.Name()] = &control;
    byWidget_[control.Widget()] = &control;
    // A combo box gains a second key here, its field; otherwise the same entry is written again.
    byWidget_[control.FocusWidget()] = &control;
}

ControlWidget* ControlIndex::Find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

ControlWidget* ControlIndex::ControlOf(const Fl_Widget* widget) const {
    // Climbs from an inner part to the nearest registered ancestor.
    for (; widget; widget = widget->parent()) {
        auto it = byWidget_.find(widget);
        if (it != byWidget_.end()) return it->second;
    }
    return nullptr;
}

}  // namespace quillon::runtime
