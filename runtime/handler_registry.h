// Handlers by name, so the window definition can bind events to them as data.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "runtime/window_runtime.h"

namespace quillon::runtime {

using EventHandler = void (*)(WindowRuntime&);
using PressHandler = void (*)(WindowRuntime&, const PressInfo&);

struct HandlerRegistry {
    std::map<std::string, EventHandler, std::less<>> events;   // created, clicked, page changed
    std::map<std::string, PressHandler, std::less<>> presses;  // left button pressed

    bool Has(std::string_view name) const { return events.count(name) != 0 || presses.count(name) != 0; }
};

}  // namespace quillon::runtime
