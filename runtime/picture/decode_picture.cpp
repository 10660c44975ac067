/*
 * Chooses a picture decoder by the leading bytes of the data and holds the size limit shared by
 * the decoders and the box composer.
 */
#include <algorithm>
#include <array>

#include "runtime/picture/picture.h"

namespace quillon::picture {

// The side limits are tested before the product, which therefore cannot overflow. 16384 x 4096 is
// just accepted; 16384 x 16384 passes the side tests but has too many pixels.
bool AcceptableSize(std::int64_t width, std::int64_t height) {
    return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
           width * height <= kMaxPicturePixels;
}

std::optional<Picture> DecodePicture(std::span<const std::uint8_t> data) {
    static constexpr std::array<std::uint8_t, 8> kPngSignature{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    static constexpr std::array<std::uint8_t, 3> kJpegSignature{0xFF, 0xD8, 0xFF};

    // The length test keeps std::equal from reading past the end of short data.
    auto startsWith = [&](std::span<const std::uint8_t> signature) {
        return data.size() >= signature.size() && std::equal(signature.begin(), signature.end(), data.begin());
    };
    if (startsWith(kPngSignature)) return DecodePng(data);
    if (startsWith(kJpegSignature)) return DecodeJpeg(data);
    return std::nullopt;
}

}  // namespace quillon::picture
