// Keyboard focus over a window definition: the Tab order and where the focus
// lands after a page change. Pure logic; the runtime supplies which controls
// can take the focus right now.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "window/window_definition.h"

namespace quillon::runtime {

// Says whether a control can take the focus now (shown with all that contains
// it, and enabled).
using CanTakeFocus = std::function<bool(std::string_view)>;

// Test hook: the whole order that NextFocus walks. Names in focus order: the
// tab stops and the tab controls, in reverse stored order. Tab controls are no
// tab stops, but the focus can rest on one after a click on its headers, and
// Tab then goes on from its place.
std::vector<std::string> FocusOrder(const window::WindowDefinition& definition);

// The control Tab (forward) or Shift+Tab moves the focus to from `current`,
// wrapping round. An empty or unknown `current` starts before the first place.
// Returns `current` itself when it is the only candidate, nullopt when no
// control qualifies.
std::optional<std::string> NextFocus(const window::WindowDefinition& definition, std::string_view current, bool forward,
                                     const CanTakeFocus& canTakeFocus);

// The control that gets the focus when `page` of `tabControl` becomes current:
// the first enabled edit box, combo box or button in stored order among that
// page's direct children. nullopt: the focus stays where it is.
std::optional<std::string> PageFocusTarget(const window::WindowDefinition& definition, std::string_view tabControl,
                                           int page);

// The control that gets the focus when the window is first activated.
std::optional<std::string> FirstFocus(const window::WindowDefinition& definition, const CanTakeFocus& canTakeFocus);

}  // namespace quillon::runtime
