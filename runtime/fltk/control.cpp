#include "runtime/fltk/control.h"

#include <FL/Fl.H>
#include <FL/x.H>

#include <cstdint>

#include "runtime/click_counter.h"
#include "runtime/fltk/desktop_settings.h"

namespace quillon::runtime {
namespace {

// Presses on widgets that count no clicks of their own break a double click
// as well. The toolkit hands every X event to this first, so the number of
// presses so far tells whether one came in between.
unsigned long pressesSeen = 0;
unsigned long pressCounted = 0;  // the number of the last press the counter took

int CountPress(void* event, void*) {
    const auto& xevent = *static_cast<const XEvent*>(event);
    // Buttons 4 to 7 are the wheel: a turn is no press.
    if (xevent.type == ButtonPress && (xevent.xbutton.button < 4 || xevent.xbutton.button > 7)) ++pressesSeen;
    return 0;
}

ClickCounter& Clicks() {
    static ClickCounter counter;
    return counter;
}

}  // namespace

ControlWidget::ControlWidget(const window::ControlEntry& entry, EventSink& sink) : entry_(entry), sink_(sink) {
    [[maybe_unused]] static const bool counting = [] {
        Fl::add_system_handler(CountPress, nullptr);
        return true;
    }();
}

int PressModifiers() {
    int state = 0;
    if (Fl::event_state(FL_CTRL)) state |= 1;
    if (Fl::event_state(FL_SHIFT)) state |= 2;
    if (Fl::event_state(FL_ALT)) state |= 4;
    return state;
}

void ControlWidget::RaisePressIfPrimary(int originX, int originY) {
    if (pressesSeen != pressCounted + 1) Clicks().Interrupt();
    pressCounted = pressesSeen;
    // The server's time stamp, not the time the press is handled: a busy
    // program must not turn two slow presses into a double click.
    const PointerPress press{this, Fl::event_button(), Fl::event_x_root(), Fl::event_y_root(),
                             static_cast<std::uint32_t>(fl_event_time)};
    const bool second = Clicks().IsDoubleClick(press, DesktopDoubleClickTime());
    if (second || Fl::event_button() != FL_LEFT_MOUSE || !Binds(window::Event::LeftButtonPressed)) return;
    PressInfo info{Fl::event_x() - originX, Fl::event_y() - originY, PressModifiers()};
    Raise(window::Event::LeftButtonPressed, &info);
}

}  // namespace quillon::runtime
