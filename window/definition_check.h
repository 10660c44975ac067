// Sanity checks on a window definition, run before any widget is built, so a
// broken table fails at start with one clear message instead of misbehaving.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "window/window_definition.h"

namespace quillon::window {

// A short description of the first problem found, or nullopt when the
// definition can be built. handlerExists tells whether a handler name is known.
std::optional<std::string> CheckDefinition(const WindowDefinition& definition,
                                           const std::function<bool(std::string_view)>& handlerExists);

}  // namespace quillon::window
