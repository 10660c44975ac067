// Tells the second press of a double click from a single press the way the
// desktop platforms count them: two presses pair only when the second comes
// soon enough after the first, close enough to it, with the same button on
// the same target, and a pair is complete, so the next press starts afresh.
#pragma once

#include <cstdint>
#include <optional>

namespace quillon::runtime {

struct PointerPress {
    const void* target = nullptr;  // what took the press; presses on different targets never pair
    int button = 0;
    int x = 0, y = 0;        // on the screen
    std::uint32_t time = 0;  // milliseconds, as the X server stamps events; may wrap
};

// The second press must fall within this many pixels, the first press two
// pixels from the left and top edges, as on the platform whose rules the
// window follows (SM_CXDOUBLECLK, SM_CYDOUBLECLK).
inline constexpr int kDoubleClickWidth = 4;
inline constexpr int kDoubleClickHeight = 4;

inline constexpr std::uint32_t kDefaultDoubleClickTime = 500;
inline constexpr std::uint32_t kLongestDoubleClickTime = 5000;

// The time the desktop publishes, with the platform's bounds: nothing
// published, zero or less means the default, and more than the longest is cut
// down to it.
std::uint32_t DoubleClickTime(std::optional<std::int32_t> published);

class ClickCounter {
public:
    // Takes the next press; true when it is the second of a double click.
    // `doubleClickTime` in milliseconds: the longest wait between the presses.
    bool IsDoubleClick(const PointerPress& press, std::uint32_t doubleClickTime);

    // A press the counter was not shown came between: the next press is a
    // single one whatever came before.
    void Interrupt() { single_.reset(); }

private:
    std::optional<PointerPress> single_;  // the last press, while it may still pair
};

}  // namespace quillon::runtime
