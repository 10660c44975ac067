// Word wrap of labels and button captions: lines break at CR LF, after
// spaces and around Chinese characters, never inside an ASCII word that fits.
#include "runtime/text_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillon::runtime {
namespace {

// One unit per ASCII byte, two per three-byte (CJK) character.
int Width(std::string_view text) {
    int width = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t n = lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        width += n == 3 ? 2 : 1;
        i += n;
    }
    return width;
}

using Lines = std::vector<std::string>;

TEST(WrapText, BreaksWhereTheNextPieceNoLongerFits) {
    const struct {
        const char* text;
        int width;
        Lines lines;
    } cases[] = {
        {"fits", 10, {"fits"}},
        {"one two three", 7, {"one two", "three"}},
        {"a\r\nb\r\n", 10, {"a", "b"}},
        {"first\r\n\r\nthird", 10, {"first", "", "third"}},
        {"配置文件生成后", 6, {"配置文", "件生成", "后"}},
        {"服务器端为：frps.ini", 12, {"服务器端为：", "frps.ini"}},
        {"abcdefghij", 4, {"abcd", "efgh", "ij"}},
        {"", 5, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(WrapText(c.text, c.width, Width), c.lines) << c.text;
}

}  // namespace
}  // namespace quillon::runtime
