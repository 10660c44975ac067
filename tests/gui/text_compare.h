// Comparing texts of maybe many megabytes: where they part, not both whole.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>

namespace quillon::gui {

// Length of the multi-byte UTF-8 sequence that starts `text`, or 0 when its
// bytes form none.
inline std::size_t Utf8Length(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    const std::size_t length = lead >= 0xf0 && lead <= 0xf4  ? 4
                               : lead >= 0xe0                ? 3
                               : lead >= 0xc2 && lead < 0xe0 ? 2
                                                             : 0;
    if (length == 0 || text.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xc0) != 0x80) return 0;
    }
    return length;
}

// Control bytes and bytes that are no UTF-8 as \xNN, line ends as \r \n.
inline std::string Escaped(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            if (const std::size_t length = Utf8Length(text.substr(i))) {
                out += text.substr(i, length);
                i += length - 1;
                continue;
            }
        }
        if (c == '\r') {
            out += "\\r";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c < 0x20 || c >= 0x7f) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

inline std::string Around(std::string_view text, std::size_t at) {
    const std::size_t from = at < 40 ? 0 : at - 40;
    return "\"" + Escaped(text.substr(from, 80)) + "\"";
}

// Equality that reports where two texts of maybe a megabyte part, instead
// of printing both.
inline ::testing::AssertionResult SameText(std::string_view actual, std::string_view expected) {
    if (actual == expected) return ::testing::AssertionSuccess();
    std::size_t at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
    return ::testing::AssertionFailure() << "read " << actual.size() << " bytes, expected " << expected.size()
                                         << "; they part at byte " << at << ":\n  read     " << Around(actual, at)
                                         << "\n  expected " << Around(expected, at);
}

// `piece` over and over until the text holds at least `bytes`.
inline std::string Repeated(std::string_view piece, std::size_t bytes) {
    std::string text;
    text.reserve(bytes + piece.size());
    while (text.size() < bytes) text += piece;
    return text;
}

}  // namespace quillon::gui
