// Sanity checks on a window definition, run before any widget is built, so a
// broken table fails at start with one clear message instead of misbehaving.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "window/control_names.h"
#include "window/window_definition.h"

namespace quillon::window {

// What a handler takes besides the runtime: nothing, or where a press was.
// A pressed event needs a press handler; every other event a plain one.
enum class HandlerKind { Event, Press };

// The kind of the handler of that name, or nullopt when there is none.
using HandlerLookup = std::function<std::optional<HandlerKind>(std::string_view)>;

// A short description of the first problem found, or nullopt when the
// definition can be built and every binding and every control the handlers
// use fits them: a handler of the right kind for each event, and a row of
// the name, role and kind each handle expects.
std::optional<std::string> CheckDefinition(const WindowDefinition& definition, const HandlerLookup& handlerKind,
                                           std::span<const ControlHandle> handlerControls);

}  // namespace quillon::window
