/*
 * Works with control names rather than widgets: the focus order functions pick a name from the
 * definition, the control index finds its widget, and the toolkit is told to focus it.
 * lastFocused_ links the paths. Focusing or noting a control writes it, Restore tries it first,
 * and Move starts from it when no control holds the focus.
 */
#include "runtime/fltk/focus_controller.h"

#include <FL/Fl.H>

#include "runtime/focus_order.h"

namespace quillon::runtime {

FocusController::FocusController(const window::WindowDefinition& definition, const ControlIndex& controls)
    : definition_(definition), controls_(controls) {}

bool FocusController::CanTakeFocus(std::string_view name) const {
    ControlWidget* control = controls_.Find(name);
    if (!control) return false;
    const Fl_Widget* widget = control->FocusWidget();
    // Both tests include the parents, so a control inside a hidden or disabled container is passed
    // over.
    return widget->visible_r() && widget->active_r();
}

void FocusController::FocusControl(std::string_view name) {
    if (ControlWidget* control = controls_.Find(name)) {
        Fl_Widget* widget = control->FocusWidget();
        // A widget may decline take_focus; the focus is then set on it directly.
        if (!widget->take_focus()) Fl::focus(widget);
        lastFocused_ = std::string(name);
    }
}

void FocusController::FocusFirst() {
    // Nothing is shown yet, so visibility cannot pick: the first place it is.
    if (auto first = FirstFocus(definition_, [](std::string_view) { return true; })) {
        if (ControlWidget* control = controls_.Find(*first)) {
            Fl::focus(control->FocusWidget());
            lastFocused_ = *first;
        }
    }
}

bool FocusController::Restore() {
    if (!lastFocused_.empty() && CanTakeFocus(lastFocused_)) {
        FocusControl(lastFocused_);
        return true;
    }
    if (auto first = FirstFocus(definition_, [this](std::string_view n) { return CanTakeFocus(n); })) {
        FocusControl(*first);
        return true;
    }
    return false;
}

void FocusController::Move(bool forward) {
    const ControlWidget* focused = controls_.ControlOf(Fl::focus());
    const std::string from = focused ? focused->Name() : lastFocused_;
    auto next = NextFocus(definition_, from, forward, [this](std::string_view n) { return CanTakeFocus(n); });
    if (next) FocusControl(*next);
}

void FocusController::Note() {
    // With the focus on no control, the earlier name is kept for Restore.
    if (const ControlWidget* focused = controls_.ControlOf(Fl::focus())) lastFocused_ = focused->Name();
}

void FocusController::PageShown(TabControl& tabs, int page) {
    if (auto target = PageFocusTarget(definition_, tabs.Name(), page)) FocusControl(*target);
}

}  // namespace quillon::runtime
