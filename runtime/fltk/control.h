// What every widget built from a control entry shares: its entry, its text
// through property access, and the way it reports events.
#pragma once

#include <string>
#include <string_view>

#include "runtime/window_runtime.h"
#include "window/window_definition.h"

class Fl_Widget;

namespace quillon::runtime {

class ControlWidget;

// Receives the events controls raise; the main window binds them to handlers.
class EventSink {
public:
    virtual ~EventSink() = default;
    virtual void Raise(ControlWidget& source, window::Event event, const PressInfo* press) = 0;
};

class ControlWidget {
public:
    ControlWidget(const window::ControlEntry& entry, EventSink& sink);
    virtual ~ControlWidget() = default;
    ControlWidget(const ControlWidget&) = delete;
    ControlWidget& operator=(const ControlWidget&) = delete;

    const window::ControlEntry& Entry() const { return entry_; }
    const std::string& Name() const { return entry_.name; }

    virtual Fl_Widget* Widget() = 0;
    // The widget that holds the keyboard focus for this control.
    virtual Fl_Widget* FocusWidget() { return Widget(); }

    virtual std::string GetText() const { return {}; }
    virtual void PutText(std::string_view) {}

protected:
    void Raise(window::Event event, const PressInfo* press = nullptr) { sink_.Raise(*this, event, press); }
    // Takes the current pointer press, of any button, and raises it as a
    // left-button press unless it is another button or the second press of a
    // double click. Call it for every press, so that each counts as the next.
    void RaisePressIfPrimary(int originX, int originY);
    bool Binds(window::Event event) const {
        for (const auto& b : entry_.bindings)
            if (b.event == event) return true;
        return false;
    }

private:
    const window::ControlEntry& entry_;
    EventSink& sink_;
};

// Modifier state of the current event as press handlers see it.
int PressModifiers();

}  // namespace quillon::runtime
