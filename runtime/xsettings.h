// The settings list a desktop publishes through XSETTINGS: the bytes of the
// property _XSETTINGS_SETTINGS on the owner of the selection _XSETTINGS_S<n>.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace quillon::runtime {

// The integer setting `name` (such as "Net/DoubleClickTime"). nullopt when
// the list does not hold it, holds it as a string or colour, or is cut short
// or malformed anywhere.
std::optional<std::int32_t> XSettingsInteger(std::span<const std::uint8_t> bytes, std::string_view name);

}  // namespace quillon::runtime
