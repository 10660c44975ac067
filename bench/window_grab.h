// Takes pictures of a window: through shared memory where the X server
// offers it, so that looking often costs the server little, else by XGetImage.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

#include <string>

namespace quillon::bench {

class WindowGrab {
public:
    WindowGrab(Display* display, Window window, int width, int height);
    ~WindowGrab();
    WindowGrab(const WindowGrab&) = delete;
    WindowGrab& operator=(const WindowGrab&) = delete;

    // Copies the window's current picture; false if the window is gone.
    bool Take();
    // The last picture taken, pixel rows one after the other.
    const std::string& Pixels() const { return pixels_; }
    // One colour all over: nothing drawn yet.
    bool Blank() const;

private:
    Display* display_;
    Window window_;
    int width_;
    int height_;
    XImage* shm_ = nullptr;
    XShmSegmentInfo segment_{};
    std::string pixels_;
    std::size_t pixelBytes_ = 4;
};

}  // namespace quillon::bench
