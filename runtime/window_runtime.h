// What the event handlers may ask of the window runtime. No toolkit type
// appears here, so handlers can be run against a stand-in in unit tests.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quillon {

// Arguments of a left-button press on a label or the picture box.
struct PressInfo {
    int x = 0;  // pointer position in the control, pixels
    int y = 0;
    int modifiers = 0;  // Ctrl 1, Shift 2, Alt 4, added together
};

class WindowRuntime {
public:
    virtual ~WindowRuntime() = default;

    // Control property access by the control's name in the window definition.
    // A text read is the control's whole current text (a combo box's shown
    // text), a fresh copy; a text written replaces the whole content.
    virtual std::string Text(std::string_view control) = 0;
    virtual void SetText(std::string_view control, std::string_view text) = 0;

    // Seeds the pseudo-random generator from the system tick count.
    virtual void SeedRandomFromTicks() = 0;
    // A pseudo-random integer in [min, max], both included.
    virtual std::int32_t DrawRandom(std::int32_t min, std::int32_t max) = 0;

    // Styles 1, 2 and 3 switch the control skin on, any other value off.
    virtual void SetSkinStyle(std::int32_t style) = 0;

    // Opens a web address in the default browser, without waiting for it.
    virtual void OpenWebPage(std::string_view address) = 0;
};

// Decimal text of an integer: a minus sign only when negative, no leading zeros.
std::string IntToText(std::int32_t value);

}  // namespace quillon
