// Where the keyboard focus goes: Tab and Shift+Tab in the definition's focus
// order, the first control of a page that has just been shown, and back to
// the control that last had it when the window is activated again.
#pragma once

#include <string>
#include <string_view>

#include "runtime/fltk/control_index.h"
#include "runtime/fltk/tab_control.h"
#include "window/window_definition.h"

namespace quillon::runtime {

class FocusController : public TabControl::PageListener {
public:
    FocusController(const window::WindowDefinition& definition, const ControlIndex& controls);

    // Before the window is first shown: the focus waits on the first control.
    void FocusFirst();
    // On activation; false when no control can take the focus.
    bool Restore();
    void Move(bool forward);
    // Remembers the control holding the focus now, if any.
    void Note();

    void PageShown(TabControl& tabs, int page) override;

private:
    bool CanTakeFocus(std::string_view name) const;
    void FocusControl(std::string_view name);

    const window::WindowDefinition& definition_;
    const ControlIndex& controls_;
    std::string lastFocused_;
};

}  // namespace quillon::runtime
