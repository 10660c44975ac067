/*
 * Connects handlers with the live window in both directions. Events from controls or the window
 * are matched against their bindings, and the handlers found by name are called with this object.
 * Through it the handlers then read and write controls, draw random numbers, set the skin or open
 * a web page.
 */
#include "runtime/fltk/window_services.h"

#include "runtime/fltk/fatal_error.h"
#include "runtime/fltk/look.h"
#include "runtime/shell/shell_support.h"

namespace quillon::runtime {

// The registry and the index are held by reference and must outlive this object.
WindowServices::WindowServices(const HandlerRegistry& handlers, const ControlIndex& controls,
                               std::function<std::uint32_t()> tickSource)
    : handlers_(handlers), controls_(controls), tickSource_(std::move(tickSource)) {}

ControlWidget& WindowServices::Control(std::string_view name) const {
    // A handler naming a control the window lacks is a mistake in the
    // program, met on its first run: end at once, naming the control.
    ControlWidget* control = controls_.Find(name);
    // Fatal must not return, as the pointer is dereferenced next.
    if (!control) Fatal("没有名为“" + std::string(name) + "”的控件");
    return *control;
}

std::string WindowServices::Text(std::string_view control) {
    return Control(control).GetText();
}

void WindowServices::SetText(std::string_view control, std::string_view text) {
    Control(control).PutText(text);
}

void WindowServices::SeedRandomFromTicks() {
    // An empty tick source is allowed and means the system's tick count.
    random_.Seed(tickSource_ ? tickSource_() : SystemTickCount());
}

std::int32_t WindowServices::DrawRandom(std::int32_t min, std::int32_t max) {
    return random_.Draw(min, max);
}

void WindowServices::SetSkinStyle(std::int32_t style) {
    // The qualifier picks the free function; without it the method would call itself endlessly.
    runtime::SetSkinStyle(style);
}

void WindowServices::OpenWebPage(std::string_view address) {
    shell::OpenWebPage(address);
}

// A non-null `press` selects the press handlers, null the event handlers. A name absent from the
// selected map is passed over silently.
void WindowServices::CallHandler(const std::string& name, const PressInfo* press) {
    if (press) {
        if (auto it = handlers_.presses.find(name); it != handlers_.presses.end()) it->second(*this, *press);
        return;
    }
    if (auto it = handlers_.events.find(name); it != handlers_.events.end()) it->second(*this);
}

void WindowServices::CallBound(const std::vector<window::Binding>& bindings, window::Event event,
                               const PressInfo* press) {
    // Several bindings to one event all run, in stored order.
    for (const auto& binding : bindings)
        if (binding.event == event) CallHandler(binding.handler, press);
}

void WindowServices::RaiseWindowEvent(const std::vector<window::Binding>& bindings, window::Event event) {
    CallBound(bindings, event, nullptr);
}

void WindowServices::Raise(ControlWidget& source, window::Event event, const PressInfo* press) {
    CallBound(source.Entry().bindings, event, press);
}

}  // namespace quillon::runtime
