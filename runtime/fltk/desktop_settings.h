// What the desktop publishes for every program on the display, read from the
// XSETTINGS manager at the time of asking, so a change applies at once.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace quillon::runtime {

// The integer setting `name` from the settings manager of our screen;
// nullopt without a manager, or when it does not publish the setting as an
// integer.
std::optional<std::int32_t> PublishedIntegerSetting(std::string_view name);

// The desktop's double-click time in milliseconds, or the default.
std::uint32_t DesktopDoubleClickTime();

}  // namespace quillon::runtime
