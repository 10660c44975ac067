#include "runtime/application.h"

#include <FL/Fl.H>
#include <FL/x.H>
#include <X11/XKBlib.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "runtime/fltk/fatal_error.h"
#include "runtime/fltk/keyboard.h"
#include "runtime/fltk/live_window.h"
#include "runtime/fltk/look.h"
#include "runtime/fltk/selection_receiver.h"
#include "window/definition_check.h"

namespace quillon::runtime {
namespace {

struct RuntimeState {
    const window::WindowDefinition* definition = nullptr;
    HandlerRegistry handlers;
    std::vector<void (*)()> exitWork;
    std::function<std::uint32_t()> tickSource;
    std::unique_ptr<LiveWindow> live;
};

RuntimeState& State() {
    static RuntimeState state;
    return state;
}

}  // namespace

LiveWindow* CurrentWindow() {
    return State().live.get();
}

void StartRuntime(const window::WindowDefinition& definition, HandlerRegistry handlers) {
    auto& state = State();
    const auto problem = window::CheckDefinition(
        definition, [&](std::string_view name) { return handlers.KindOf(name); }, handlers.controls);
    if (problem) {
        // The box keeps its one fixed text; what is wrong goes to the developer.
        std::fprintf(stderr, "window definition: %s\n", problem->c_str());
        Fatal(kDefinitionLoadError);
    }
    state.definition = &definition;
    state.handlers = std::move(handlers);
}

void RegisterExitWork(void (*routine)()) {
    auto& work = State().exitWork;
    if (routine && std::find(work.begin(), work.end(), routine) == work.end()) work.push_back(routine);
}

void LoadStartWindow(std::string_view windowName) {
    auto& state = State();
    if (!state.definition || state.definition->window.name != windowName) Fatal(kStartWindowError);
    // As the toolkit does when it opens the display itself: input methods
    // and compose keys need the user's locale.
    std::setlocale(LC_CTYPE, "");
    XSetLocaleModifiers("");
    Display* display = XOpenDisplay(nullptr);
    if (!display) FatalNoDisplay();
    fl_open_display(display);
    InstallSelectionReceiver();
    // A held key then repeats as presses alone, with one release at the end,
    // so a button held down with Space clicks once.
    XkbSetDetectableAutoRepeat(display, True, nullptr);
    InstallDisplayLossHandlers();
    if (!SetUpLook()) FatalNoFont();
    try {
        state.live = std::make_unique<LiveWindow>(*state.definition, state.handlers, state.tickSource);
    } catch (const std::exception&) {
        Fatal(kStartWindowError);
    }
    // The created handler runs before the window is first shown.
    state.live->services.RaiseWindowEvent(state.definition->window.bindings, window::Event::Created);
    state.live->window.ShowCentred();
}

void RunMessageLoop() {
    auto& state = State();
    if (!Fl::first_window() || !state.live) return;
    AttachKeyboard(*state.live);
    Fl::run();
    DetachKeyboard();
    state.live.reset();
}

void RunExitWork() {
    auto work = std::move(State().exitWork);
    State().exitWork.clear();
    for (auto* routine : work) routine();
}

void SetTickSource(std::function<std::uint32_t()> source) {
    State().tickSource = std::move(source);
}

}  // namespace quillon::runtime
