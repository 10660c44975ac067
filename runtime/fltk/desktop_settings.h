// What the desktop publishes for every program on the display, read from the
// XSETTINGS manager at the time of asking, so a change applies at once.
#pragma once

#include <cstdint>

namespace quillon::runtime {

// The desktop's double-click time in milliseconds, or the default.
std::uint32_t DesktopDoubleClickTime();

}  // namespace quillon::runtime
