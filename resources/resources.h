// Pictures built into the program: "avatar" (the about page's PNG) and
// "icon" (the window and desktop icon, a 32 x 32 PNG).
#pragma once

#include <span>
#include <string_view>

namespace quillon::resources {

// The file's bytes, valid for the whole run; empty for an unknown name.
std::span<const unsigned char> FindResource(std::string_view name);

}  // namespace quillon::resources
