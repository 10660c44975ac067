// Reading one integer out of a desktop's XSETTINGS list, from the bytes a
// settings manager publishes: both byte orders, settings of every type in
// front of the one asked for, and lists that break off or lie.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "runtime/xsettings.h"

namespace quillon::runtime {
namespace {

// clang-format off
// Least significant byte first: a string, a colour, then the double-click time.
const std::vector<std::uint8_t> kLittleEndianList = {
    0x00, 0x00, 0x00, 0x00,  // byte order LSBFirst, 3 unused
    0x07, 0x00, 0x00, 0x00,  // serial
    0x03, 0x00, 0x00, 0x00,  // 3 settings
    // String "Net/ThemeName" = "Adwaita"
    0x01, 0x00, 0x0d, 0x00, 'N', 'e', 't', '/', 'T', 'h', 'e', 'm', 'e', 'N', 'a', 'm', 'e', 0x00, 0x00, 0x00,
    0x05, 0x00, 0x00, 0x00,  // last change
    0x07, 0x00, 0x00, 0x00, 'A', 'd', 'w', 'a', 'i', 't', 'a', 0x00,
    // Colour "Gtk/Fg": red, blue, green, alpha
    0x02, 0x00, 0x06, 0x00, 'G', 't', 'k', '/', 'F', 'g', 0x00, 0x00,
    0x01, 0x00, 0x00, 0x00,  // last change
    0xff, 0xff, 0x00, 0x00, 0x00, 0x00, 0xff, 0xff,
    // Integer "Net/DoubleClickTime" = 1000
    0x00, 0x00, 0x13, 0x00,
    'N', 'e', 't', '/', 'D', 'o', 'u', 'b', 'l', 'e', 'C', 'l', 'i', 'c', 'k', 'T', 'i', 'm', 'e', 0x00,
    0x02, 0x00, 0x00, 0x00,  // last change
    0xe8, 0x03, 0x00, 0x00,
};

// Most significant byte first: two integers, the second negative.
const std::vector<std::uint8_t> kBigEndianList = {
    0x01, 0x00, 0x00, 0x00,  // byte order MSBFirst
    0x00, 0x00, 0x00, 0x2a,  // serial
    0x00, 0x00, 0x00, 0x02,  // 2 settings
    0x00, 0x00, 0x00, 0x13,
    'N', 'e', 't', '/', 'D', 'o', 'u', 'b', 'l', 'e', 'C', 'l', 'i', 'c', 'k', 'T', 'i', 'm', 'e', 0x00,
    0x00, 0x00, 0x00, 0x00,  // last change
    0x00, 0x00, 0x01, 0x90,  // 400
    0x00, 0x00, 0x00, 0x0c, 'N', 'e', 't', '/', 'C', 'u', 'r', 's', 'o', 'r', 'X', 'Y',
    0x00, 0x00, 0x00, 0x00,  // last change
    0xff, 0xff, 0xff, 0xfe,  // -2
};
// clang-format on

TEST(XSettings, FindsAnIntegerAfterSettingsOfEveryTypeInEitherByteOrder) {
    EXPECT_EQ(XSettingsInteger(kLittleEndianList, "Net/DoubleClickTime"), 1000);
    EXPECT_EQ(XSettingsInteger(kBigEndianList, "Net/DoubleClickTime"), 400);
    EXPECT_EQ(XSettingsInteger(kBigEndianList, "Net/CursorXY"), -2);
}

TEST(XSettings, NoIntegerForNamesMissingOrOfAnotherType) {
    for (const char* name :
         {"Net/ThemeName", "Gtk/Fg", "Net/DoubleClick", "Net/DoubleClickTimes", "net/doubleclicktime", "Adwaita", ""}) {
        EXPECT_EQ(XSettingsInteger(kLittleEndianList, name), std::nullopt) << name;
    }
}

TEST(XSettings, ListsThatBreakOffOrLieGiveNothing) {
    // Every cut of the list; each copy is exactly as long as the cut, so a
    // read past its end shows under the address sanitizer.
    for (std::size_t length = 0; length < kLittleEndianList.size(); ++length) {
        const std::vector<std::uint8_t> cut(kLittleEndianList.begin(),
                                            kLittleEndianList.begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_EQ(XSettingsInteger(cut, "Net/DoubleClickTime"), std::nullopt) << "cut at " << length;
    }

    auto changed = [](std::size_t at, std::vector<std::uint8_t> bytes) {
        std::vector<std::uint8_t> list = kLittleEndianList;
        std::copy(bytes.begin(), bytes.end(), list.begin() + static_cast<std::ptrdiff_t>(at));
        return list;
    };
    const struct {
        const char* label;
        std::vector<std::uint8_t> list;
    } lies[] = {
        {"an unknown byte order", changed(0, {0x02})},
        {"more settings than there are", changed(8, {0xff, 0xff, 0xff, 0xff})},
        {"fewer settings than there are", changed(8, {0x02})},
        {"an unknown type in front", changed(12, {0x03})},
        {"a name longer than the list", changed(14, {0xff, 0xff})},
        {"a string longer than the list", changed(36, {0xff, 0xff, 0xff, 0xff})},
        {"a string a little too long", changed(36, {0x0b})},
    };
    for (const auto& lie : lies) {
        EXPECT_EQ(XSettingsInteger(lie.list, "Net/DoubleClickTime"), std::nullopt) << lie.label;
    }
}

}  // namespace
}  // namespace quillon::runtime
