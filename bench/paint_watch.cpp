#include "bench/paint_watch.h"

#include "bench/window_grab.h"

#include <poll.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace quillon::bench {
namespace {

double MsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// The window may vanish between two looks; that is a failed sample, not a
// reason to end the driver.
int IgnoreXError(Display*, XErrorEvent*) {
    return 0;
}

}  // namespace

void PaintWatch::Arm() {
    XSetErrorHandler(IgnoreXError);
    XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
    XSync(display_, False);
    while (XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
    }
}

std::optional<Window> PaintWatch::WaitForMap(Child& child, Clock::time_point deadline) {
    const Window root = DefaultRootWindow(display_);
    while (Clock::now() < deadline) {
        while (XPending(display_) > 0) {
            XEvent event;
            XNextEvent(display_, &event);
            if (event.type != MapNotify || event.xmap.event != root || event.xmap.override_redirect) continue;
            XWindowAttributes attributes;
            if (!XGetWindowAttributes(display_, event.xmap.window, &attributes)) continue;
            if (attributes.width == width_ && attributes.height == height_) return event.xmap.window;
        }
        if (!Running(child)) return std::nullopt;
        pollfd fd{ConnectionNumber(display_), POLLIN, 0};
        poll(&fd, 1, 5);
    }
    return std::nullopt;
}

std::optional<PaintTimes> PaintWatch::Wait(Child& child, Clock::time_point started, std::chrono::milliseconds settle,
                                           std::chrono::milliseconds timeout) {
    const auto deadline = started + timeout;
    const auto window = WaitForMap(child, deadline);
    if (!window) return std::nullopt;
    PaintTimes times;
    auto previousLook = Clock::now();
    times.mappedMs = MsBetween(started, previousLook);

    // Look at the window again and again. The paint that first gives the
    // picture the window settles on is the first complete paint; it happened
    // between the look before and the look that saw it.
    struct Change {
        double atMs;
        std::size_t hash;
    };
    std::vector<Change> changes;
    WindowGrab grab(display_, *window, width_, height_);
    std::string previous;
    Clock::time_point lastChange = previousLook;
    while (Clock::now() < deadline) {
        const auto look = Clock::now();
        if (!grab.Take()) return std::nullopt;
        ++times.samples;
        if (grab.Pixels() != previous) {
            previous = grab.Pixels();
            lastChange = look;
            if (!grab.Blank()) {
                const double between = (MsBetween(started, previousLook) + MsBetween(started, look)) / 2;
                changes.push_back({between, std::hash<std::string>{}(previous)});
            }
        } else if (!changes.empty() && look - lastChange >= settle) {
            for (const auto& change : changes) {
                if (change.hash != changes.back().hash) continue;
                times.paintedMs = change.atMs;
                break;
            }
            times.changes = static_cast<int>(changes.size());
            return times;
        }
        previousLook = look;
        if (!Running(child)) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return std::nullopt;
}

}  // namespace quillon::bench
