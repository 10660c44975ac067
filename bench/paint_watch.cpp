#include "bench/paint_watch.h"

#include <poll.h>

#include <functional>
#include <string>
#include <vector>

#include "bench/window_grab.h"
#include "bench/x_damage.h"

namespace quillon::bench {
namespace {

// A picture is taken once the window has seen no drawing for this long.
// Looking sooner slows the program down: a program that paints through a
// back buffer is busy for some milliseconds after its window is mapped
// without touching the window, and one look then delays its paint by more.
constexpr auto kQuiet = std::chrono::milliseconds(25);

double MsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// The window may vanish between two looks; that is a failed look, not a
// reason to end the driver.
int IgnoreXError(Display*, XErrorEvent*) {
    return 0;
}

void WaitForEvents(Display* display, std::chrono::milliseconds timeout) {
    if (XPending(display) > 0) return;
    pollfd fd{ConnectionNumber(display), POLLIN, 0};
    poll(&fd, 1, static_cast<int>(timeout.count()));
}

}  // namespace

bool PaintWatch::Start(Display* display) {
    XSetErrorHandler(IgnoreXError);
    if (!StartDamage(display)) return false;
    // Drawing into any window shows as damage to the root: one watch set up
    // before any program starts misses no paint, however early.
    WatchDamage(display, DefaultRootWindow(display));
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);
    return true;
}

void PaintWatch::Drain() {
    XSync(display_, False);
    while (XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
    }
}

void PaintWatch::Arm() {
    Drain();
}

void PaintWatch::Forget() {
    if (window_) {
        const auto deadline = Clock::now() + std::chrono::seconds(2);
        bool gone = false;
        while (!gone && Clock::now() < deadline) {
            WaitForEvents(display_, std::chrono::milliseconds(5));
            while (XPending(display_) > 0) {
                XEvent event;
                XNextEvent(display_, &event);
                if (event.type == DestroyNotify && event.xdestroywindow.window == window_) gone = true;
            }
        }
        window_ = 0;
    }
    Drain();
}

std::optional<Window> PaintWatch::WaitForCreate(ChildProcess& child, Clock::time_point deadline) {
    const Window root = DefaultRootWindow(display_);
    while (Clock::now() < deadline) {
        while (XPending(display_) > 0) {
            XEvent event;
            XNextEvent(display_, &event);
            const XCreateWindowEvent& created = event.xcreatewindow;
            if (event.type != CreateNotify || created.parent != root || created.override_redirect) continue;
            if (created.width != width_ || created.height != height_) continue;
            window_ = created.window;
            return created.window;
        }
        if (!child.Running()) return std::nullopt;
        WaitForEvents(display_, std::chrono::milliseconds(5));
    }
    return std::nullopt;
}

// Each picture is dated by the last drawing event before it: the paint that
// first gives the picture the window settles on is the first complete paint.
std::optional<PaintTimes> PaintWatch::Wait(ChildProcess& child, Clock::time_point started,
                                           std::chrono::milliseconds settle, std::chrono::milliseconds timeout) {
    const auto deadline = started + timeout;
    const auto window = WaitForCreate(child, deadline);
    if (!window) return std::nullopt;

    struct Change {
        double atMs;
        std::size_t hash;
    };
    std::vector<Change> changes;
    PaintTimes times;
    bool mapped = false;
    bool drawnSinceLook = false;
    Clock::time_point lastDamage, lastEvent, lastChange;
    WindowGrab grab(display_, *window, width_, height_);
    std::string previous;
    while (Clock::now() < deadline) {
        WaitForEvents(display_, kQuiet);
        while (XPending(display_) > 0) {
            XEvent event;
            XNextEvent(display_, &event);
            const auto now = Clock::now();
            if (event.type == MapNotify && event.xmap.window == *window) {
                mapped = true;
                times.mappedMs = MsBetween(started, now);
                lastDamage = lastEvent = now;
                drawnSinceLook = true;
            } else if (event.type == DamageEventType() && mapped) {
                // An unmapped window draws nothing; later, only it draws.
                ++times.damages;
                lastDamage = lastEvent = now;
                drawnSinceLook = true;
            } else if (event.type == DestroyNotify && event.xdestroywindow.window == *window) {
                return std::nullopt;
            }
        }
        const auto now = Clock::now();
        if (!mapped || now - lastEvent < kQuiet) continue;
        if (drawnSinceLook) {
            drawnSinceLook = false;
            if (!grab.Take()) return std::nullopt;
            if (grab.Pixels() != previous) {
                previous = grab.Pixels();
                lastChange = now;
                if (!grab.Blank())
                    changes.push_back({MsBetween(started, lastDamage), std::hash<std::string>{}(previous)});
            }
        } else if (!changes.empty() && now - lastChange >= settle && now - lastDamage >= settle) {
            for (const auto& change : changes) {
                if (change.hash != changes.back().hash) continue;
                times.paintedMs = change.atMs;
                break;
            }
            times.changes = static_cast<int>(changes.size());
            return times;
        }
        if (!child.Running()) return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace quillon::bench
