// Breaks a caption into the lines a word-wrapping label draws.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quillon::runtime {

// Lines break at each CR LF (or lone LF), after spaces, and around CJK
// characters, wherever the next piece would pass maxWidth. A piece wider than
// the whole line is broken between characters.
std::vector<std::string> WrapText(std::string_view text, int maxWidth,
                                  const std::function<int(std::string_view)>& width);

}  // namespace quillon::runtime
