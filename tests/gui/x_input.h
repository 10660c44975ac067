// Real input through the XTest extension, and window pixels, on a Display
// connection of our own. Nothing here knows about the probe; every call
// returns once the X server has processed what it sent (XSync).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quillon::gui {

enum Modifier : unsigned {
    kNoModifier = 0,
    kShift = 1u << 0,
    kCtrl = 1u << 1,
    kAlt = 1u << 2,
};

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // rows top to bottom, 3 bytes a pixel

    Rgb Pixel(int x, int y) const;
    // Binary PPM, for looking at a failure by eye.
    void WritePpm(const std::string& path) const;
};

class XInput {
public:
    explicit XInput(const std::string& display);  // throws GuiError
    ~XInput();
    XInput(const XInput&) = delete;
    XInput& operator=(const XInput&) = delete;

    // Press the modifiers, press and release the key, release the modifiers.
    void Key(unsigned long keysym, unsigned modifiers);
    // Printable ASCII plus '\n' (Return) and '\t' (Tab), Shift added as the
    // keyboard map needs; throws for a character the map lacks.
    void TypeAscii(const std::string& text);

    // Presses (down) or releases one key alone, for holding it across other input.
    void HoldKey(unsigned long keysym, bool down);

    void MovePointer(int rootX, int rootY);
    void Button(unsigned button, bool press);
    void Sync();

    // What a window manager does when it activates a window. Retries while
    // the server still refuses (the window not yet viewable).
    void FocusWindow(unsigned long window);

    Image Capture(unsigned long window, int width, int height);

private:
    struct KeyStroke {
        unsigned keycode = 0;
        bool shift = false;
    };
    KeyStroke StrokeFor(unsigned long keysym) const;
    unsigned Keycode(unsigned long keysym) const;
    void FakeKey(unsigned keycode, bool press);

    void* display_ = nullptr;  // Display*, kept out of this header with Xlib's macros
    int minKeycode_ = 0;
    int keysymsPerKeycode_ = 0;
    std::vector<unsigned long> keymap_;
};

// Xlib must not end the test process over a refused request: errors are
// counted instead. Call before any Xlib use; safe to call often.
void PrepareXlib();
unsigned long XErrorCount();

// XOpenDisplay, retried for a few seconds; a Display*. Throws GuiError.
void* OpenDisplay(const std::string& display);

}  // namespace quillon::gui
