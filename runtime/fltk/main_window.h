// The program's window built from its definition. It owns the controls, binds
// their events to handlers, keeps the focus order and answers the handlers'
// property access.
#pragma once

#include <FL/Fl_Double_Window.H>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/fltk/control.h"
#include "runtime/fltk/tab_control.h"
#include "runtime/handler_registry.h"
#include "runtime/random_generator.h"
#include "window/window_definition.h"

class Fl_RGB_Image;

namespace quillon::runtime {

class MainWindow : public Fl_Double_Window, public EventSink, public TabControl::PageListener, public WindowRuntime {
public:
    MainWindow(const window::WindowDefinition& definition, const HandlerRegistry& handlers,
               std::function<std::uint32_t()> tickSource);
    ~MainWindow() override;

    // Raises the created event, then shows the window centred on the screen.
    void RaiseCreatedAndShow();
    void Close();

    // The control that owns a widget (or one of its parts); null for none.
    ControlWidget* ControlOf(const Fl_Widget* widget) const;
    ControlWidget* Find(std::string_view name) const;
    const window::WindowDefinition& Definition() const { return definition_; }
    const HandlerRegistry& Handlers() const { return handlers_; }

    // Keys reach this before the focused control.
    bool HandleKey();
    void NoteFocus();

    // WindowRuntime
    std::string Text(std::string_view control) override;
    void SetText(std::string_view control, std::string_view text) override;
    void SeedRandomFromTicks() override;
    std::int32_t DrawRandom(std::int32_t min, std::int32_t max) override;
    void SetSkinStyle(std::int32_t style) override;
    void OpenWebPage(std::string_view address) override;

    // EventSink, PageListener
    void Raise(ControlWidget& source, window::Event event, const PressInfo* press) override;
    void PageShown(TabControl& tabs, int page) override;

    int handle(int event) override;

private:
    ControlWidget* Create(const window::ControlEntry& entry,
                          std::map<std::string, const window::ControlEntry*>& pending);
    bool CanTakeFocus(std::string_view name) const;
    void FocusControl(std::string_view name);
    void MoveFocus(bool forward);
    void CallHandler(const std::string& name, const PressInfo* press);

    const window::WindowDefinition& definition_;
    const HandlerRegistry& handlers_;
    std::function<std::uint32_t()> tickSource_;
    RandomGenerator random_;
    std::map<std::string, ControlWidget*, std::less<>> controls_;
    std::map<const Fl_Widget*, ControlWidget*> byWidget_;
    std::unique_ptr<Fl_RGB_Image> icon_;
    std::vector<std::uint8_t> iconPixels_;
    std::string lastFocused_;
};

// The one main window while it exists, for the keyboard hook and the test probe.
MainWindow* CurrentMainWindow();

}  // namespace quillon::runtime
