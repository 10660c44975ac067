// Handlers by name, so the window definition can bind events to them as data.
#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "runtime/window_runtime.h"
#include "window/control_names.h"
#include "window/definition_check.h"

namespace quillon::runtime {

using EventHandler = void (*)(WindowRuntime&);
using PressHandler = void (*)(WindowRuntime&, const PressInfo&);

struct HandlerRegistry {
    std::map<std::string, EventHandler, std::less<>> events;   // created, clicked, page changed
    std::map<std::string, PressHandler, std::less<>> presses;  // left button pressed
    // Every control the handlers read or write, checked against the definition.
    std::span<const window::ControlHandle> controls;

    std::optional<window::HandlerKind> KindOf(std::string_view name) const {
        if (events.count(name) != 0) return window::HandlerKind::Event;
        if (presses.count(name) != 0) return window::HandlerKind::Press;
        return std::nullopt;
    }
};

}  // namespace quillon::runtime
