#include "bench/paint_watch.h"

#include <X11/Xutil.h>
#include <poll.h>

#include <cstdint>
#include <cstring>
#include <string_view>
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

struct Picture {
    std::size_t hash = 0;
    bool blank = true;  // one colour all over: nothing drawn yet
};

std::optional<Picture> TakePicture(Display* display, Window window, int width, int height) {
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height),
                              AllPlanes, ZPixmap);
    if (!image) return std::nullopt;
    const auto bytes = static_cast<std::size_t>(image->bytes_per_line) * static_cast<std::size_t>(image->height);
    const std::string_view data(image->data, bytes);
    Picture picture;
    picture.hash = std::hash<std::string_view>{}(data);
    const std::size_t pixel = static_cast<std::size_t>(image->bits_per_pixel / 8);
    for (std::size_t at = pixel; pixel > 0 && at + pixel <= bytes; at += pixel) {
        if (std::memcmp(image->data, image->data + at, pixel) != 0) {
            picture.blank = false;
            break;
        }
    }
    XDestroyImage(image);
    return picture;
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
    times.mappedMs = MsBetween(started, Clock::now());

    // Look at the window every millisecond or so. The first picture equal to
    // the one it settles on marks the first complete paint.
    struct Sample {
        Clock::time_point at;
        std::size_t hash;
    };
    std::vector<Sample> samples;
    std::optional<std::size_t> last;
    Clock::time_point lastChange = Clock::now();
    while (Clock::now() < deadline) {
        const auto at = Clock::now();
        const auto picture = TakePicture(display_, *window, width_, height_);
        if (!picture) return std::nullopt;
        if (!picture->blank) {
            samples.push_back({at, picture->hash});
            if (!last || *last != picture->hash) {
                last = picture->hash;
                lastChange = at;
            } else if (at - lastChange >= settle) {
                for (const auto& sample : samples) {
                    if (sample.hash != *last) continue;
                    times.paintedMs = MsBetween(started, sample.at);
                    break;
                }
                times.samples = static_cast<int>(samples.size());
                return times;
            }
        }
        if (!Running(child)) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return std::nullopt;
}

}  // namespace quillon::bench
