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

#include "runtime/fltk/combo_box.h"
#include "runtime/fltk/edit_menu.h"
#include "runtime/fltk/fatal_error.h"
#include "runtime/fltk/look.h"
#include "runtime/fltk/main_window.h"
#include "runtime/fltk/selection_receiver.h"
#include "runtime/fltk/window_close.h"
#include "window/definition_check.h"

namespace quillon::runtime {
namespace {

struct RuntimeState {
    const window::WindowDefinition* definition = nullptr;
    HandlerRegistry handlers;
    std::vector<void (*)()> exitWork;
    std::function<std::uint32_t()> tickSource;
    std::unique_ptr<MainWindow> window;
};

RuntimeState& State() {
    static RuntimeState state;
    return state;
}

// The keys an open list answers. The toolkit's list also walks on Tab,
// BackSpace, Left and Right, and fails on them when the pointer has left it.
bool ListKey(int key) {
    switch (key) {
        case FL_Escape:
        case FL_Enter:
        case FL_KP_Enter:
        case FL_Up:
        case FL_Down:
        case FL_Home:
        case FL_End:
        case FL_Page_Up:
        case FL_Page_Down: return true;
        default: return false;
    }
}

// Keys go to the window's own handling before the focused control.
int Dispatch(int event, Fl_Window* target) {
    MainWindow* main = CurrentMainWindow();
    if (event == FL_KEYBOARD && main) {
        if (Fl::grab() || ComboListOpen()) {
            // A list is open and takes the key; Esc still closes the window after it.
            const int key = Fl::event_key();
            if (EditMenuOpen()) {
                // An item's letter picks it, and the menu then closes as on
                // Esc; Esc closes only the menu, never the window.
                if (PickEditMenuLetter(key)) Fl::e_keysym = FL_Escape;
                if (!ListKey(Fl::event_key())) return 1;
                return Fl::handle_(event, target);
            }
            if (key == FL_Escape) RequestWindowClose();
            if (!ListKey(key)) return 1;
        } else if (target == main && main->HandleKey()) {
            main->NoteFocus();
            return 1;
        }
    }
    const int used = Fl::handle_(event, target);
    if (main && CurrentMainWindow() == main) main->NoteFocus();
    return used;
}

}  // namespace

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
        state.window = std::make_unique<MainWindow>(*state.definition, state.handlers, state.tickSource);
    } catch (const std::exception&) {
        Fatal(kStartWindowError);
    }
    state.window->RaiseCreatedAndShow();
}

void RunMessageLoop() {
    auto& state = State();
    if (!Fl::first_window()) return;
    Fl::event_dispatch(Dispatch);
    Fl::run();
    Fl::event_dispatch(nullptr);
    state.window.reset();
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
