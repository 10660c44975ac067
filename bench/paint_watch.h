// Watches the X server for a program's top-level window: when it is mapped
// and when its contents first reach the picture they settle on.
#pragma once

#include <X11/Xlib.h>

#include <optional>

#include "bench/child_process.h"

namespace quillon::bench {

struct PaintTimes {
    double mappedMs = 0;   // from start to the window's MapNotify
    double paintedMs = 0;  // from start to the first complete paint
    int samples = 0;       // window pictures taken
    int changes = 0;       // drawn pictures that differed from the one before
};

class PaintWatch {
public:
    PaintWatch(Display* display, int width, int height) : display_(display), width_(width), height_(height) {}

    // Call before starting the program, so no MapNotify is missed.
    void Arm();

    // Waits for the child's window to be mapped and its picture to stay the
    // same for `settle`; nothing if the child dies or `timeout` passes first.
    std::optional<PaintTimes> Wait(Child& child, Clock::time_point started, std::chrono::milliseconds settle,
                                   std::chrono::milliseconds timeout);

private:
    std::optional<Window> WaitForMap(Child& child, Clock::time_point deadline);

    Display* display_;
    int width_;
    int height_;
};

}  // namespace quillon::bench
