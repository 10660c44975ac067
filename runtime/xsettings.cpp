#include "runtime/xsettings.h"

#include <cstddef>

namespace quillon::runtime {
namespace {

enum class SettingType : std::uint8_t { Integer = 0, String = 1, Colour = 2 };

// Reads the list front to back; every read checks what is left, so a short or
// lying list ends the walk instead of reading past its end.
class Reader {
public:
    Reader(std::span<const std::uint8_t> bytes, bool bigEndian) : bytes_(bytes), bigEndian_(bigEndian) {}

    bool Skip(std::size_t count) {
        if (count > bytes_.size() - at_) return false;
        at_ += count;
        return true;
    }

    std::optional<std::uint8_t> Card8() {
        if (at_ >= bytes_.size()) return std::nullopt;
        return bytes_[at_++];
    }

    std::optional<std::uint16_t> Card16() {
        auto value = Number(2);
        if (!value) return std::nullopt;
        return static_cast<std::uint16_t>(*value);
    }

    std::optional<std::uint32_t> Card32() { return Number(4); }

    std::optional<std::string_view> Text(std::size_t length) {
        if (length > bytes_.size() - at_) return std::nullopt;
        std::string_view text(reinterpret_cast<const char*>(bytes_.data() + at_), length);
        at_ += length;
        return text;
    }

private:
    std::optional<std::uint32_t> Number(std::size_t width) {
        if (width > bytes_.size() - at_) return std::nullopt;
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < width; ++i) {
            const std::uint32_t byte = bytes_[at_ + (bigEndian_ ? i : width - 1 - i)];
            value = (value << 8) | byte;
        }
        at_ += width;
        return value;
    }

    std::span<const std::uint8_t> bytes_;
    bool bigEndian_;
    std::size_t at_ = 0;
};

// Strings in the list are padded to the next multiple of four bytes.
std::size_t Padding(std::size_t length) {
    return (4 - length % 4) % 4;
}

}  // namespace

std::optional<std::int32_t> XSettingsInteger(std::span<const std::uint8_t> bytes, std::string_view name) {
    if (bytes.empty() || bytes[0] > 1) return std::nullopt;  // byte order: 0 LSBFirst, 1 MSBFirst
    Reader in(bytes, bytes[0] == 1);
    // The byte order and three unused bytes, then the list's serial.
    if (!in.Skip(4) || !in.Card32()) return std::nullopt;
    const auto count = in.Card32();
    if (!count) return std::nullopt;
    // A list that turns out malformed anywhere is not trusted for any setting.
    std::optional<std::int32_t> found;
    for (std::uint32_t i = 0; i < *count; ++i) {
        const auto type = in.Card8();
        if (!type || !in.Skip(1)) return std::nullopt;
        const auto nameLength = in.Card16();
        if (!nameLength) return std::nullopt;
        const auto settingName = in.Text(*nameLength);
        // Then the serial of the setting's last change, which tells us nothing here.
        if (!settingName || !in.Skip(Padding(*nameLength)) || !in.Card32()) return std::nullopt;
        switch (static_cast<SettingType>(*type)) {
            case SettingType::Integer: {
                const auto value = in.Card32();
                if (!value) return std::nullopt;
                if (*settingName == name && !found) found = static_cast<std::int32_t>(*value);
                break;
            }
            case SettingType::String: {
                const auto length = in.Card32();
                if (!length || !in.Skip(*length) || !in.Skip(Padding(*length))) return std::nullopt;
                break;
            }
            case SettingType::Colour:
                // Red, blue, green and alpha, 16 bits each.
                if (!in.Skip(8)) return std::nullopt;
                break;
            default: return std::nullopt;  // a type we cannot step over
        }
    }
    return found;
}

}  // namespace quillon::runtime
