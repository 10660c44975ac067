// Decoding pictures from memory and composing them into a box of the window.
// Nothing here knows about any toolkit: the result is plain RGB bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// The box's back colour and display mode are the window definition's own.
#include "window/window_definition.h"

namespace quillon::picture {

// 8-bit RGBA, row-major, no padding: rgba.size() == width * height * 4.
struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
};

using Rgb = quillon::window::Rgb;
using quillon::window::PictureMode;

// A hostile header must not make us allocate gigabytes: larger pictures are
// refused before any pixel memory is taken.
inline constexpr int kMaxPictureSide = 16384;
inline constexpr std::int64_t kMaxPicturePixels = std::int64_t{1} << 26;  // 256 MiB of RGBA

// Each returns nullopt for truncated, corrupt or oversized data and never
// writes to stderr.
std::optional<Picture> DecodePng(std::span<const std::uint8_t> data);
std::optional<Picture> DecodeJpeg(std::span<const std::uint8_t> data);
// Picks the decoder by the file signature; anything else is nullopt.
std::optional<Picture> DecodePicture(std::span<const std::uint8_t> data);

// alpha/255 * pixel + (1 - alpha/255) * back, truncated.
std::uint8_t BlendChannel(std::uint8_t alpha, std::uint8_t pixel, std::uint8_t back);

// A boxWidth x boxHeight RGB image (3 bytes a pixel, row-major): the back
// colour with the picture blended over it. Natural: top-left, unscaled,
// clipped. Stretched: scaled to the whole box. Centred: centred, shrunk with
// its aspect ratio kept only when it does not fit. A null or malformed
// picture leaves the back colour alone; a box without area, or larger than
// the picture limits, gives no bytes.
std::vector<std::uint8_t> ComposeBox(const Picture* picture, Rgb back, int boxWidth, int boxHeight, PictureMode mode);

// True when the dimensions are within the limits above.
bool AcceptableSize(std::int64_t width, std::int64_t height);

}  // namespace quillon::picture
