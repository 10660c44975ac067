// The program's view of the window runtime's life cycle: start, exit work,
// the start window and the message loop.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "runtime/handler_registry.h"
#include "window/window_definition.h"

namespace quillon::runtime {

// Checks the definition and binds its events to handlers; a definition that
// cannot be loaded is fatal.
void StartRuntime(const window::WindowDefinition& definition, HandlerRegistry handlers);

// The routine runs once after the message loop; registering it again adds nothing.
void RegisterExitWork(void (*routine)());

// Creates the window and all its controls, raises its created event, then
// shows it. Failing to create it is fatal.
void LoadStartWindow(std::string_view windowName);

// Dispatches events until no window of the program remains.
void RunMessageLoop();

// Runs the registered exit work; the entry point calls it after the loop.
void RunExitWork();

// Where the random generator's seed comes from; tests fix it.
void SetTickSource(std::function<std::uint32_t()> source);

}  // namespace quillon::runtime
