/*
 * Builds the RGB bytes of a box by filling it with the back colour and blending a picture over it.
 * The display mode is first turned into a rectangle in box coordinates, which is then clipped to
 * the box. Each box pixel left inside looks up one source pixel, so scaling needs no intermediate
 * image.
 */
#include <algorithm>
#include <cstddef>

#include "runtime/picture/picture.h"

namespace quillon::picture {

std::uint8_t BlendChannel(std::uint8_t alpha, std::uint8_t pixel, std::uint8_t back) {
    // Integer division truncates exactly as the real-valued formula does, and
    // the result never exceeds 255 * 255 / 255.
    const int a = alpha;
    // For alpha 128, pixel 200 and back 100 this is (25600 + 12700) / 255 = 150; alpha 255 gives
    // the pixel and 0 the back colour exactly.
    return static_cast<std::uint8_t>((a * pixel + (255 - a) * back) / 255);
}

namespace {

// ComposeBox indexes rgba without further checks, so the buffer must match the dimensions exactly.
// The size test runs first and keeps the product to positive, bounded factors.
bool WellFormed(const Picture& picture) {
    return AcceptableSize(picture.width, picture.height) &&
           picture.rgba.size() ==
               static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 4;
}

// Where the picture lands in the box and at what size.
struct Placement {
    int left = 0, top = 0, width = 0, height = 0;
};

Placement Place(const Picture& picture, int boxWidth, int boxHeight, PictureMode mode) {
    switch (mode) {
        case PictureMode::Stretched: return {0, 0, boxWidth, boxHeight};
        case PictureMode::Centred: {
            int width = picture.width;
            int height = picture.height;
            if (width > boxWidth || height > boxHeight) {
                // Fit the side that overflows most; compare the ratios crosswise.
                const std::int64_t wide = std::int64_t{width} * boxHeight;
                const std::int64_t tall = std::int64_t{height} * boxWidth;
                if (wide >= tall) {
                    // A 400 x 200 picture in a 100 x 100 box has wide 40000 and tall 20000, so it
                    // becomes 100 x 50 with top 25. The floor of 1 keeps a very thin picture from
                    // vanishing, and place.height, a divisor later, from being zero.
                    height = static_cast<int>(std::max<std::int64_t>(1, std::int64_t{height} * boxWidth / width));
                    width = boxWidth;
                } else {
                    width = static_cast<int>(std::max<std::int64_t>(1, std::int64_t{width} * boxHeight / height));
                    height = boxHeight;
                }
            }
            // An odd leftover pixel goes to the right or bottom.
            return {(boxWidth - width) / 2, (boxHeight - height) / 2, width, height};
        }
        case PictureMode::Natural:
        default: return {0, 0, picture.width, picture.height};
    }
}

}  // namespace

std::vector<std::uint8_t> ComposeBox(const Picture* picture, Rgb back, int boxWidth, int boxHeight, PictureMode mode) {
    if (!AcceptableSize(boxWidth, boxHeight)) return {};
    const std::size_t stride = static_cast<std::size_t>(boxWidth) * 3;
    std::vector<std::uint8_t> box(stride * static_cast<std::size_t>(boxHeight));
    for (std::size_t i = 0; i < box.size(); i += 3) {
        box[i] = back.red;
        box[i + 1] = back.green;
        box[i + 2] = back.blue;
    }
    if (picture == nullptr || !WellFormed(*picture)) return box;

    const Placement place = Place(*picture, boxWidth, boxHeight, mode);
    const int firstX = std::max(0, place.left);
    const int firstY = std::max(0, place.top);
    // A Natural picture may be larger than the box; the part beyond the right and bottom edges is
    // cut here.
    const int endX = std::min(boxWidth, place.left + place.width);
    const int endY = std::min(boxHeight, place.top + place.height);
    for (int y = firstY; y < endY; ++y) {
        // Nearest neighbour: the source pixel under the centre of this one.
        const std::int64_t sourceY =
            (2 * std::int64_t{y - place.top} + 1) * picture->height / (2 * std::int64_t{place.height});
        std::uint8_t* out = box.data() + static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(firstX) * 3;
        for (int x = firstX; x < endX; ++x, out += 3) {
            // Four source pixels over two box pixels give 1 and 3. The last box pixel still maps
            // below picture->width, since 2 * place.width - 1 is less than 2 * place.width.
            const std::int64_t sourceX =
                (2 * std::int64_t{x - place.left} + 1) * picture->width / (2 * std::int64_t{place.width});
            const std::uint8_t* in =
                picture->rgba.data() + (static_cast<std::size_t>(sourceY) * static_cast<std::size_t>(picture->width) +
                                        static_cast<std::size_t>(sourceX)) *
                                           4;
            // out already holds the back colour, so it serves as both the backdrop and the
            // destination.
            out[0] = BlendChannel(in[3], in[0], out[0]);
            out[1] = BlendChannel(in[3], in[1], out[1]);
            out[2] = BlendChannel(in[3], in[2], out[2]);
        }
    }
    return box;
}

}  // namespace quillon::picture
