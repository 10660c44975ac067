// Watches the X server for a program's top-level window: when it is mapped
// and when its contents first reach the picture they settle on.
#pragma once

#include <X11/Xlib.h>

#include <optional>

#include "bench/programs.h"

namespace quillon::bench {

struct PaintTimes {
    double mappedMs = 0;   // from start to the window's MapNotify
    double paintedMs = 0;  // from start to the first complete paint
    int damages = 0;       // drawing events seen in the window once mapped
    int changes = 0;       // drawn pictures that differed from the one before
};

class PaintWatch {
public:
    // Starts watching the screen; false if the server cannot report drawing
    // (no DAMAGE extension).
    static bool Start(Display* display);

    PaintWatch(Display* display, int width, int height) : display_(display), width_(width), height_(height) {}

    // Call before starting the program, so no window creation is missed.
    void Arm();

    // Waits for the child's window and for its picture to stay the same for
    // `settle`; nothing if the child dies or `timeout` passes first.
    std::optional<PaintTimes> Wait(ChildProcess& child, Clock::time_point started, std::chrono::milliseconds settle,
                                   std::chrono::milliseconds timeout);

    // After the child has ended: waits until its window is gone, so that the
    // screen's repaint under it is not taken for the next program's drawing.
    void Forget();

private:
    std::optional<Window> WaitForCreate(ChildProcess& child, Clock::time_point deadline);
    void Drain();

    Display* display_;
    int width_;
    int height_;
    Window window_ = 0;
};

}  // namespace quillon::bench
