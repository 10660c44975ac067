#include <png.h>

#include <new>

#include "runtime/picture/picture.h"

namespace quillon::picture {

namespace {

// The simplified API keeps libpng's setjmp inside the library and reports
// errors and warnings in image.message, so nothing reaches stderr.
class PngImage {
public:
    PngImage() { image_.version = PNG_IMAGE_VERSION; }
    ~PngImage() { png_image_free(&image_); }
    PngImage(const PngImage&) = delete;
    PngImage& operator=(const PngImage&) = delete;
    png_image& get() { return image_; }

private:
    png_image image_{};
};

}  // namespace

std::optional<Picture> DecodePng(std::span<const std::uint8_t> data) {
    if (data.size() < 8 || png_sig_cmp(data.data(), 0, 8) != 0) return std::nullopt;

    PngImage holder;
    png_image& image = holder.get();
    if (png_image_begin_read_from_memory(&image, data.data(), data.size()) == 0) return std::nullopt;
    if (!AcceptableSize(image.width, image.height)) return std::nullopt;

    image.format = PNG_FORMAT_RGBA;
    Picture picture;
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    try {
        picture.rgba.resize(PNG_IMAGE_SIZE(image));
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
    if (png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr) == 0) return std::nullopt;
    // A warning alone still gives a whole picture; only failures count.
    if (PNG_IMAGE_FAILED(image)) return std::nullopt;
    return picture;
}

}  // namespace quillon::picture
