// What handlers ask of the window runtime, served over the live window's
// controls, and the binding of the events controls raise to those handlers.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "runtime/fltk/control.h"
#include "runtime/fltk/control_index.h"
#include "runtime/handler_registry.h"
#include "runtime/random_generator.h"

namespace quillon::runtime {

class WindowServices : public WindowRuntime, public EventSink {
public:
    WindowServices(const HandlerRegistry& handlers, const ControlIndex& controls,
                   std::function<std::uint32_t()> tickSource);

    // Calls the handlers bound to an event of the window itself.
    void RaiseWindowEvent(const std::vector<window::Binding>& bindings, window::Event event);

    // WindowRuntime
    std::string Text(std::string_view control) override;
    void SetText(std::string_view control, std::string_view text) override;
    void SeedRandomFromTicks() override;
    std::int32_t DrawRandom(std::int32_t min, std::int32_t max) override;
    void SetSkinStyle(std::int32_t style) override;
    void OpenWebPage(std::string_view address) override;

    // EventSink
    void Raise(ControlWidget& source, window::Event event, const PressInfo* press) override;

private:
    ControlWidget& Control(std::string_view name) const;
    void CallHandler(const std::string& name, const PressInfo* press);
    void CallBound(const std::vector<window::Binding>& bindings, window::Event event, const PressInfo* press);

    const HandlerRegistry& handlers_;
    const ControlIndex& controls_;
    std::function<std::uint32_t()> tickSource_;
    RandomGenerator random_;
};

}  // namespace quillon::runtime
