// Joins pieces into one text with a single allocation: the builders run on
// output texts of many megabytes.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

namespace quillon::detail {

inline std::string JoinPieces(std::initializer_list<std::string_view> pieces) {
    std::size_t size = 0;
    for (const std::string_view piece : pieces) {
        size += piece.size();
    }
    std::string text;
    text.reserve(size);
    for (const std::string_view piece : pieces) {
        text.append(piece);
    }
    return text;
}

// An optional line's key, left out with its value when the value is empty.
inline std::string_view KeyIfPresent(std::string_view key, std::string_view value) {
    return value.empty() ? std::string_view() : key;
}

}  // namespace quillon::detail
