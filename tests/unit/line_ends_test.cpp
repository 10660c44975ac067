// The output box keeps LF inside the widget and hands out CR LF; the two
// conversions must undo each other for every text the program writes.
#include <gtest/gtest.h>

#include <string>

#include "runtime/line_ends.h"

namespace quillon::runtime {
namespace {

TEST(LineEnds, CrLfPairsBecomeLfAndBack) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"[common]", "[common]"},
        {"a\r\nb", "a\nb"},
        {"\r\n\r\n[tcp-22-22-517]", "\n\n[tcp-22-22-517]"},
        {"end\r\n", "end\n"},
        {"\xe4\xbd\xa0\r\n\xff", "\xe4\xbd\xa0\n\xff"},
    };
    for (const auto& [crlf, lf] : cases) {
        EXPECT_EQ(ToWidgetLineEnds(crlf), lf) << crlf;
        EXPECT_EQ(ToCrLf(lf), crlf) << crlf;
    }
}

TEST(LineEnds, LoneCarriageReturnsStayAndLoneLineFeedsGainOne) {
    EXPECT_EQ(ToWidgetLineEnds("a\rb\r"), "a\rb\r");
    EXPECT_EQ(ToWidgetLineEnds("a\r\r\nb"), "a\r\nb");
    EXPECT_EQ(ToCrLf("a\nb"), "a\r\nb");
}

}  // namespace
}  // namespace quillon::runtime
