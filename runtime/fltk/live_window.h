// The program's one window while it exists, with what serves it: the index
// of its controls, the handlers' property access and event binding, and the
// focus. Created and owned by the runtime's start window; nothing else holds it.
#pragma once

#include <cstdint>
#include <functional>

#include "runtime/fltk/control_index.h"
#include "runtime/fltk/focus_controller.h"
#include "runtime/fltk/main_window.h"
#include "runtime/fltk/window_services.h"

namespace quillon::runtime {

struct LiveWindow {
    LiveWindow(const window::WindowDefinition& definition_, const HandlerRegistry& handlers,
               std::function<std::uint32_t()> tickSource)
        : definition(definition_),
          services(handlers, controls, std::move(tickSource)),
          focus(definition_, controls),
          window(definition_, services, focus, controls) {}

    const window::WindowDefinition& definition;
    ControlIndex controls;
    WindowServices services;
    FocusController focus;
    MainWindow window;  // last: its widgets refer to all of the above
};

// The live window; null before it is created and after the loop has ended.
LiveWindow* CurrentWindow();

}  // namespace quillon::runtime
