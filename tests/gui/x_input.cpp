/*
 * Sends synthetic keys, buttons and pointer motion to an X server through XTest, and reads window
 * pixels back as 8-bit RGB. The XInput constructor copies the server's keyboard map; key calls
 * look keysyms up in that copy and queue press and release events by keycode, then sync. Refused
 * requests do not end the process: an error handler counts them for the whole process, and
 * FocusWindow and Capture compare that count before and after a round trip to learn whether their
 * request went through.
 */
#include "x_input.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <thread>

#include "child_process.h"

namespace quillon::gui {
namespace {

// Shared by every connection in the process and never reset, so a caller compares two readings
// instead of testing for zero.
std::atomic<unsigned long> errorCount{0};

// Xlib calls this while it reads from the server, so a request's error is sure to be counted only
// after a round trip such as XSync. Xlib ignores the result.
int CountError(Display*, XErrorEvent*) {
    ++errorCount;
    return 0;
}

Display* Dpy(void* display) {
    return static_cast<Display*>(display);
}

// Channel value of a pixel under the image's colour mask, scaled to 8 bits.
std::uint8_t Channel(unsigned long pixel, unsigned long mask) {
    // A mask without a set bit would keep the loop below from ending.
    if (mask == 0) return 0;
    int shift = 0;
    while (!((mask >> shift) & 1ul)) ++shift;
    // For a green mask of 0x07e0, shift is 5 and max is 63, so a channel value of 32 becomes 32 *
    // 255 / 63 = 129. With an 8-bit mask max is 255 and the value stays as it is.
    unsigned long max = mask >> shift;
    unsigned long value = (pixel & mask) >> shift;
    return static_cast<std::uint8_t>(value * 255ul / max);
}

}  // namespace

void* OpenDisplay(const std::string& display) {
    // Callers such as XSettingsOwner come here without an XInput, and XInitThreads has to run
    // before other Xlib calls.
    PrepareXlib();
    // An X server without -noreset starts over when its last client leaves,
    // as between two test programs, and refuses connections meanwhile.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (;;) {
        // The caller owns the connection and must close it.
        if (Display* d = XOpenDisplay(display.c_str())) return d;
        if (std::chrono::steady_clock::now() >= deadline) throw GuiError("cannot open display '" + display + "'");
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

void PrepareXlib() {
    static std::once_flag once;
    std::call_once(once, [] {
        XInitThreads();
        XSetErrorHandler(CountError);
    });
}

unsigned long XErrorCount() {
    return errorCount.load();
}

Rgb Image::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) {
        throw GuiError("pixel " + std::to_string(x) + "," + std::to_string(y) + " outside the " +
                       std::to_string(width) + "x" + std::to_string(height) + " image");
    }
    // Widened before multiplying, so a large image cannot overflow int. In an image 100 wide, x 5
    // and y 2 give (200 + 5) * 3 = 615.
    std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
    return Rgb{rgb[at], rgb[at + 1], rgb[at + 2]};
}

void Image::WritePpm(const std::string& path) const {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) throw GuiError("cannot write " + path);
    std::fprintf(file, "P6\n%d %d\n255\n", width, height);
    std::fwrite(rgb.data(), 1, rgb.size(), file);
    std::fclose(file);
}

XInput::XInput(const std::string& display) {
    PrepareXlib();
    display_ = OpenDisplay(display);
    int eventBase, errorBase, major, minor;
    if (!XTestQueryExtension(Dpy(display_), &eventBase, &errorBase, &major, &minor)) {
        // The destructor does not run when a constructor throws, so the connection is closed here.
        XCloseDisplay(Dpy(display_));
        throw GuiError("the X server on '" + display + "' has no XTEST extension");
    }
    int maxKeycode = 0;
    XDisplayKeycodes(Dpy(display_), &minKeycode_, &maxKeycode);
    KeySym* map = XGetKeyboardMapping(Dpy(display_), static_cast<KeyCode>(minKeycode_), maxKeycode - minKeycode_ + 1,
                                      &keysymsPerKeycode_);
    // Without a map keymap_ stays empty, and StrokeFor falls through to XKeysymToKeycode.
    if (map) {
        keymap_.assign(map, map + (maxKeycode - minKeycode_ + 1) * keysymsPerKeycode_);
        XFree(map);
    }
}

XInput::~XInput() {
    if (display_) XCloseDisplay(Dpy(display_));
}

// The map is one row of keysymsPerKeycode_ entries for each keycode, starting at minKeycode_. With
// 7 entries a row and a minimum of 8, a match at index 211 is row 30, level 1: keycode 38 with
// Shift.
XInput::KeyStroke XInput::StrokeFor(unsigned long keysym) const {
    // Prefer a key that gives the symbol without Shift, as a typist would.
    for (int level = 0; level < 2 && level < keysymsPerKeycode_; ++level) {
        for (std::size_t i = 0; i * static_cast<std::size_t>(keysymsPerKeycode_) < keymap_.size(); ++i) {
            if (keymap_[i * static_cast<std::size_t>(keysymsPerKeycode_) + static_cast<std::size_t>(level)] == keysym) {
                return KeyStroke{static_cast<unsigned>(minKeycode_) + static_cast<unsigned>(i), level == 1};
            }
        }
    }
    unsigned keycode = XKeysymToKeycode(Dpy(display_), keysym);
    // Keycode 0 means no key was found. XKeysymToString answers null for a keysym it does not
    // know, hence the "?".
    if (keycode == 0) {
        const char* name = XKeysymToString(keysym);
        throw GuiError(std::string("no key on the keyboard map gives keysym ") + (name ? name : "?"));
    }
    return KeyStroke{keycode, false};
}

unsigned XInput::Keycode(unsigned long keysym) const {
    return StrokeFor(keysym).keycode;
}

void XInput::FakeKey(unsigned keycode, bool press) {
    // The last argument is a delay in milliseconds; CurrentTime is 0, so there is none. The event
    // is only queued here, and callers follow up with Sync.
    XTestFakeKeyEvent(Dpy(display_), keycode, press ? True : False, CurrentTime);
}

void XInput::Key(unsigned long keysym, unsigned modifiers) {
    // The key itself is pressed by its code; Shift comes only from modifiers,
    // so Key(XK_Tab, kShift) is Shift+Tab as the keyboard sends it.
    unsigned keycode = Keycode(keysym);
    // All keycodes are looked up before the first press, so a lookup that throws leaves no
    // modifier held down.
    std::vector<unsigned> held;
    if (modifiers & kCtrl) held.push_back(Keycode(XK_Control_L));
    if (modifiers & kAlt) held.push_back(Keycode(XK_Alt_L));
    if (modifiers & kShift) held.push_back(Keycode(XK_Shift_L));
    for (unsigned code : held) FakeKey(code, true);
    FakeKey(keycode, true);
    FakeKey(keycode, false);
    for (auto it = held.rbegin(); it != held.rend(); ++it) FakeKey(*it, false);
    Sync();
}

void XInput::TypeAscii(const std::string& text) {
    unsigned shift = Keycode(XK_Shift_L);
    for (char c : text) {
        unsigned long keysym;
        if (c == '\n') {
            keysym = XK_Return;
        } else if (c == '\t') {
            keysym = XK_Tab;
        } else if (c >= 0x20 && c < 0x7f) {
            keysym = static_cast<unsigned char>(c);  // Latin-1 keysyms equal the code
        } else {
            // Bytes of multi-byte UTF-8 end up here whether char is signed or not: they are either
            // negative or above 0x7f.
            throw GuiError("TypeAscii cannot type byte " + std::to_string(static_cast<unsigned char>(c)) +
                           "; paste such text instead");
        }
        KeyStroke stroke = StrokeFor(keysym);
        // Shift goes down and up around each character that needs it, so a throw on a later
        // character leaves no key held.
        if (stroke.shift) FakeKey(shift, true);
        FakeKey(stroke.keycode, true);
        FakeKey(stroke.keycode, false);
        if (stroke.shift) FakeKey(shift, false);
    }
    Sync();
}

// A pressed key stays down on the server until a second call releases it.
void XInput::HoldKey(unsigned long keysym, bool down) {
    FakeKey(Keycode(keysym), down);
    Sync();
}

void XInput::MovePointer(int rootX, int rootY) {
    // Screen -1 means the one the pointer is on.
    XTestFakeMotionEvent(Dpy(display_), -1, rootX, rootY, CurrentTime);
    Sync();
}

void XInput::Button(unsigned button, bool press) {
    XTestFakeButtonEvent(Dpy(display_), button, press ? True : False, CurrentTime);
}

void XInput::Sync() {
    XSync(Dpy(display_), False);
}

void XInput::FocusWindow(unsigned long window) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (;;) {
        unsigned long before = XErrorCount();
        XSetInputFocus(Dpy(display_), window, RevertToParent, CurrentTime);
        // The refusal arrives asynchronously, so the count is compared only after this round trip.
        XSync(Dpy(display_), False);
        if (XErrorCount() == before) return;
        if (std::chrono::steady_clock::now() >= deadline) {
            throw GuiError("the X server refuses the input focus for window " + std::to_string(window));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

Image XInput::Capture(unsigned long window, int width, int height) {
    unsigned long before = XErrorCount();
    XImage* shot = XGetImage(Dpy(display_), window, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height),
                             AllPlanes, ZPixmap);
    XSync(Dpy(display_), False);
    if (!shot || XErrorCount() != before) {
        // The count can rise although an image came back, and the image must still be freed.
        if (shot) XDestroyImage(shot);
        throw GuiError("cannot read the pixels of window " + std::to_string(window));
    }
    Image image;
    image.width = width;
    image.height = height;
    image.rgb.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    std::size_t at = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // XGetPixel takes care of the image's depth and byte order; the masks then pick out
            // the channels. Going row by row fills rgb in the order that Pixel and WritePpm rely
            // on.
            unsigned long pixel = XGetPixel(shot, x, y);
            image.rgb[at++] = Channel(pixel, shot->red_mask);
            image.rgb[at++] = Channel(pixel, shot->green_mask);
            image.rgb[at++] = Channel(pixel, shot->blue_mask);
        }
    }
    XDestroyImage(shot);
    return image;
}

}  // namespace quillon::gui
