/*
 * Checks the path of a picture from encoded bytes to the pixels of a control box. The decoders
 * turn PNG or JPEG data into RGBA, BlendChannel mixes one channel with the background, and
 * ComposeBox places a picture in an RGB box by display mode. Fixtures and embedded resources
 * supply the input, and damaged variants are made in memory from good files. The last tests check
 * the embedded pictures themselves.
 */
#include "runtime/picture/picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "resources/resources.h"

namespace quillon::picture {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A file that cannot be opened is recorded as a failure and gives an empty result. EXPECT is
// needed here, since the ASSERT macros work only in functions that return void.
Bytes ReadFixture(const std::string& name) {
    std::ifstream in(std::string(QUILLON_TEST_DATA_DIR) + "/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Returns a copy, so a test can damage the bytes without touching the embedded data.
Bytes Resource(std::string_view name) {
    const auto bytes = resources::FindResource(name);
    return Bytes(bytes.begin(), bytes.end());
}

struct Rgba {
    int r, g, b, a;
};

// Pixels lie row by row, four bytes each: in a picture 16 wide, (15, 7) starts at (7 * 16 + 15) *
// 4 = 508. The coordinates are not checked and must lie inside the picture.
Rgba PixelOf(const Picture& picture, int x, int y) {
    const std::uint8_t* p = &picture.rgba[static_cast<std::size_t>((y * picture.width + x) * 4)];
    return {p[0], p[1], p[2], p[3]};
}

TEST(DecodePng, GivesTheStoredPixelsUnchanged) {
    const Bytes file = ReadFixture("known_4x2.png");
    // The PNG decoder and the general DecodePicture have to agree on the same file.
    for (const auto& decoded : {DecodePng(file), DecodePicture(file)}) {
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(decoded->width, 4);
        EXPECT_EQ(decoded->height, 2);
        // The pixel 10, 20, 30 with alpha 1 must keep its colour; premultiplying by alpha would
        // reduce it to almost nothing.
        const Bytes expected{255, 0,   0,   255, 0, 255, 0, 128, 0,   0,   255, 0,   10, 20, 30, 1,
                             255, 255, 255, 255, 0, 0,   0, 255, 200, 100, 50,  254, 17, 34, 51, 77};
        EXPECT_EQ(decoded->rgba, expected);
    }
}

TEST(DecodeJpeg, GivesOpaquePixelsCloseToTheSource) {
    struct Probe {
        int x, y;
        Rgba colour;
    };
    struct Case {
        const char* file;
        int width, height;
        std::vector<Probe> probes;
    };
    // The probes at x = 7 and x = 8 sit on both sides of the colour border, so a shift by one
    // column shows up.
    const Case cases[] = {
        // Also checks rows and columns land where they belong.
        {"two_colours_16x8.jpg",
         16,
         8,
         {{0, 0, {200, 40, 60, 255}},
          {7, 7, {200, 40, 60, 255}},
          {8, 0, {30, 90, 220, 255}},
          {15, 7, {30, 90, 220, 255}}}},
        {"grey_8x8.jpg", 8, 8, {{0, 0, {128, 128, 128, 255}}, {7, 7, {128, 128, 128, 255}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const Bytes file = ReadFixture(c.file);
        for (const auto& decoded : {DecodeJpeg(file), DecodePicture(file)}) {
            ASSERT_TRUE(decoded.has_value());
            ASSERT_EQ(decoded->width, c.width);
            ASSERT_EQ(decoded->height, c.height);
            ASSERT_EQ(decoded->rgba.size(), static_cast<std::size_t>(c.width * c.height * 4));
            // Alpha is the fourth byte of each pixel, hence the start at 3 and the step of 4.
            for (std::size_t i = 3; i < decoded->rgba.size(); i += 4) ASSERT_EQ(decoded->rgba[i], 255);
            for (const Probe& probe : c.probes) {
                const Rgba got = PixelOf(*decoded, probe.x, probe.y);
                // JPEG is lossy, so a channel may differ from the source by up to 3.
                EXPECT_NEAR(got.r, probe.colour.r, 3) << probe.x << "," << probe.y;
                EXPECT_NEAR(got.g, probe.colour.g, 3) << probe.x << "," << probe.y;
                EXPECT_NEAR(got.b, probe.colour.b, 3) << probe.x << "," << probe.y;
            }
        }
    }
}

// Rewrites a chunk body in place and fixes its CRC, so only the content is wrong.
void PatchPngChunk(Bytes& png, std::size_t chunkStart, std::size_t offset, const Bytes& bytes) {
    // A PNG chunk is a 4-byte length, a 4-byte type, the body and a 4-byte CRC, so the body begins
    // 8 bytes after the chunk start. The bytes replace existing ones, and the length stays as it
    // was.
    std::copy(bytes.begin(), bytes.end(), png.begin() + static_cast<std::ptrdiff_t>(chunkStart + 8 + offset));
    const std::size_t length = (std::size_t{png[chunkStart]} << 24) | (std::size_t{png[chunkStart + 1]} << 16) |
                               (std::size_t{png[chunkStart + 2]} << 8) | png[chunkStart + 3];
    std::uint32_t crc = 0xFFFFFFFFu;
    // The CRC covers the type and the body but not the length field, so it starts at offset 4.
    for (std::size_t i = chunkStart + 4; i < chunkStart + 8 + length; ++i) {
        crc ^= png[i];
        // 0u - (crc & 1u) is a mask of all ones when the low bit is set and zero otherwise, so the
        // polynomial is applied only for a set bit.
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    crc ^= 0xFFFFFFFFu;
    // The CRC is stored with its highest byte first: i = 0 shifts by 24, i = 3 by 0.
    for (int i = 0; i < 4; ++i)
        png[chunkStart + 8 + length + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
}

std::size_t FindMarker(const Bytes& data, std::string_view marker) {
    // The cast matters for marker bytes such as 0xFF, which are negative where char is signed and
    // would not equal the unsigned data byte.
    const auto it = std::search(data.begin(), data.end(), marker.begin(), marker.end(),
                                [](std::uint8_t a, char b) { return a == static_cast<std::uint8_t>(b); });
    EXPECT_NE(it, data.end()) << marker;
    // A missing marker gives data.size() after the recorded failure, so callers check the position
    // before they index with it.
    return static_cast<std::size_t>(it - data.begin());
}

TEST(DecodePicture, RefusesTruncatedCorruptAndOversizedDataQuietly) {
    const Bytes png = Resource("avatar");
    const Bytes jpeg = ReadFixture("two_colours_16x8.jpg");
    ASSERT_GT(png.size(), 1000u);
    // The search finds the chunk type; the chunk itself starts 4 bytes earlier, at its length.
    const std::size_t idat = FindMarker(png, "IDAT") - 4;
    ASSERT_LT(idat + 300, png.size());

    std::vector<std::pair<std::string, Bytes>> cases;
    cases.emplace_back("empty", Bytes{});
    cases.emplace_back("png signature only", Bytes(png.begin(), png.begin() + 8));
    // 8 signature bytes, 8 bytes of length and type and 4 bytes of width make 20, so the height is
    // already missing.
    cases.emplace_back("png cut inside IHDR", Bytes(png.begin(), png.begin() + 20));
    cases.emplace_back("png cut inside the image data",
                       Bytes(png.begin(), png.begin() + static_cast<long>(idat + 200)));
    Bytes flipped = png;
    // The stored CRC is left alone and no longer matches the changed byte.
    flipped[idat + 100] ^= 0x55;
    cases.emplace_back("png with a damaged image chunk", flipped);
    Bytes badZlib = png;
    // Offset 50 leaves the zlib header at the start of the body intact, so the damage lies further
    // inside the stream.
    PatchPngChunk(badZlib, idat, 50, {0xDE, 0xAD, 0xBE, 0xEF, 0x00, 0xFF});
    cases.emplace_back("png with a correct CRC over broken deflate data", badZlib);
    Bytes huge = png;
    // The header chunk follows the 8-byte signature, and its body opens with width and height,
    // four bytes each. 0x4E20 is 20000; as RGBA the picture would need 1.6 billion bytes.
    PatchPngChunk(huge, 8, 0, {0x00, 0x00, 0x4E, 0x20, 0x00, 0x00, 0x4E, 0x20});  // 20000 x 20000
    cases.emplace_back("png declaring 20000 x 20000", huge);
    cases.emplace_back("jpeg start marker only", Bytes(jpeg.begin(), jpeg.begin() + 3));
    cases.emplace_back("jpeg cut in half", Bytes(jpeg.begin(), jpeg.begin() + static_cast<long>(jpeg.size() / 2)));
    cases.emplace_back("jpeg cut before its end", Bytes(jpeg.begin(), jpeg.end() - 12));
    Bytes hugeJpeg = jpeg;
    const std::size_t sof = FindMarker(hugeJpeg, "\xFF\xC0");
    ASSERT_LT(sof + 8, hugeJpeg.size());
    // After the two marker bytes come a 2-byte length and a 1-byte precision, so the height is at
    // 5 and 6 and the width at 7 and 8.
    hugeJpeg[sof + 5] = hugeJpeg[sof + 6] = hugeJpeg[sof + 7] = hugeJpeg[sof + 8] = 0xFF;  // 65535 x 65535
    cases.emplace_back("jpeg declaring 65535 x 65535", hugeJpeg);
    Bytes noFrame = jpeg;
    noFrame[sof + 1] = 0xCC;  // frame header turned into an unusable marker
    cases.emplace_back("jpeg without a frame header", noFrame);
    cases.emplace_back("neither format", Bytes{'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0});

    for (const auto& [name, data] : cases) {
        SCOPED_TRACE(name);
        ::testing::internal::CaptureStderr();
        // The decoders are tried on data of the other format too; whatever the input, the answer
        // is an empty optional with nothing printed to stderr.
        EXPECT_FALSE(DecodePicture(data).has_value());
        EXPECT_FALSE(DecodePng(data).has_value());
        EXPECT_FALSE(DecodeJpeg(data).has_value());
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    }
}

TEST(BlendChannel, TruncatesTheWeightedMean) {
    struct Case {
        int alpha, pixel, back, expected;
    };
    // The expected values are (alpha * pixel + (255 - alpha) * back) / 255 without rounding. For
    // 128, 100, 200 that is (12800 + 25400) / 255 = 149.8, which gives 149. Alpha 0 must return
    // the background exactly and alpha 255 the pixel.
    const Case cases[] = {
        {0, 200, 10, 10},    {0, 0, 255, 255},     {1, 200, 10, 10},     {1, 255, 0, 1},       {128, 255, 0, 128},
        {128, 0, 255, 127},  {128, 100, 200, 149}, {128, 255, 255, 255}, {254, 0, 255, 1},     {254, 255, 0, 254},
        {254, 200, 10, 199}, {255, 77, 200, 77},   {255, 0, 255, 0},     {255, 255, 255, 255},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BlendChannel(static_cast<std::uint8_t>(c.alpha), static_cast<std::uint8_t>(c.pixel),
                               static_cast<std::uint8_t>(c.back)),
                  c.expected)
            << "alpha " << c.alpha << " pixel " << c.pixel << " back " << c.back;
    }
}

// --- ComposeBox ------------------------------------------------------------

const Rgb kBack{10, 20, 30};
const Rgb kRed{255, 0, 0};
const Rgb kBlue{0, 0, 255};
// Green at alpha 128 over kBack.
const Rgb kHalfGreen{4, 137, 14};

// The pixels are given row by row. Their number is not compared with width * height, so the caller
// has to supply the right count.
Picture MakePicture(int width, int height, const std::vector<Rgba>& pixels) {
    Picture picture{width, height, {}};
    for (const Rgba& p : pixels) {
        picture.rgba.insert(picture.rgba.end(), {static_cast<std::uint8_t>(p.r), static_cast<std::uint8_t>(p.g),
                                                 static_cast<std::uint8_t>(p.b), static_cast<std::uint8_t>(p.a)});
    }
    return picture;
}

// Red, half-transparent green / fully transparent, blue.
Picture Quad() {
    // Over kBack the green pixel becomes kHalfGreen: red is 127 * 10 / 255 = 4.98, cut to 4, and
    // green is 128 + 127 * 20 / 255 = 137.96, cut to 137. The grey of the clear pixel must never
    // show.
    return MakePicture(2, 2, {{255, 0, 0, 255}, {0, 255, 0, 128}, {99, 99, 99, 0}, {0, 0, 255, 255}});
}

// Rows of a composed box, for readable comparisons.
std::vector<std::vector<Rgb>> Rows(const std::vector<std::uint8_t>& box, int width) {
    std::vector<std::vector<Rgb>> rows;
    for (std::size_t i = 0; i + 2 < box.size(); i += 3) {
        // A new row begins whenever the pixel number i / 3 is a multiple of the width, which must
        // not be 0 for a box with content.
        if ((i / 3) % static_cast<std::size_t>(width) == 0) rows.emplace_back();
        rows.back().push_back({box[i], box[i + 1], box[i + 2]});
    }
    return rows;
}

using Image = std::vector<std::vector<Rgb>>;

TEST(ComposeBox, PlacesThePictureByDisplayMode) {
    const Picture quad = Quad();
    const Picture wide = MakePicture(4, 2,
                                     {{255, 0, 0, 255},
                                      {255, 0, 0, 255},
                                      {0, 0, 255, 255},
                                      {0, 0, 255, 255},
                                      {255, 0, 0, 255},
                                      {255, 0, 0, 255},
                                      {0, 0, 255, 255},
                                      {0, 0, 255, 255}});
    const Picture tall = MakePicture(1, 4, {{255, 0, 0, 255}, {255, 0, 0, 255}, {0, 0, 255, 255}, {0, 0, 255, 255}});
    // One letter per colour lets the expected images read as grids. B is the background and U is
    // blue.
    const Rgb B = kBack, R = kRed, U = kBlue, G = kHalfGreen;
    struct Case {
        const char* name;
        const Picture* picture;
        int width, height;
        PictureMode mode;
        Image expected;
    };
    // Natural starts at the top left corner and clips. Stretched fills the box with unmixed source
    // colours. Centred halves the free space: 2 x 2 in 4 x 4 starts at (1, 1), and the picture
    // shrunk to 2 x 1 starts at row (2 - 1) / 2 = 0 in a box 2 high but at row 1 in one 3 high.
    // The 1 x 4 picture, halved to fit, still keeps a width of one pixel.
    const Case cases[] = {
        {"natural, box larger", &quad, 3, 3, PictureMode::Natural, {{R, G, B}, {B, U, B}, {B, B, B}}},
        {"natural, clipped", &quad, 1, 2, PictureMode::Natural, {{R}, {B}}},
        {"stretched", &quad, 4, 4, PictureMode::Stretched, {{R, R, G, G}, {R, R, G, G}, {B, B, U, U}, {B, B, U, U}}},
        {"stretched, squeezed", &wide, 2, 3, PictureMode::Stretched, {{R, U}, {R, U}, {R, U}}},
        {"centred, fits", &quad, 4, 4, PictureMode::Centred, {{B, B, B, B}, {B, R, G, B}, {B, B, U, B}, {B, B, B, B}}},
        {"centred, too wide: shrunk to 2 x 1", &wide, 2, 2, PictureMode::Centred, {{R, U}, {B, B}}},
        {"centred, too wide: shrunk to 2 x 1 in the middle",
         &wide,
         2,
         3,
         PictureMode::Centred,
         {{B, B}, {R, U}, {B, B}}},
        {"centred, too tall: shrunk to 1 x 2", &tall, 3, 2, PictureMode::Centred, {{B, R, B}, {B, U, B}}},
        {"no picture", nullptr, 2, 1, PictureMode::Stretched, {{B, B}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto box = ComposeBox(c.picture, kBack, c.width, c.height, c.mode);
        ASSERT_EQ(box.size(), static_cast<std::size_t>(c.width * c.height * 3));
        EXPECT_EQ(Rows(box, c.width), c.expected);
    }
}

TEST(ComposeBox, IgnoresMalformedPicturesAndBoxes) {
    Picture shortData = Quad();
    // 15 bytes instead of the 16 that 2 x 2 pixels need; such a picture is ignored and the box
    // shows plain background.
    shortData.rgba.pop_back();
    Picture zeroWidth{0, 2, {}};
    for (const Picture* bad : {&shortData, &zeroWidth}) {
        EXPECT_EQ(Rows(ComposeBox(bad, kBack, 2, 1, PictureMode::Natural), 2), (Image{{kBack, kBack}}));
    }
    const Picture quad = Quad();
    EXPECT_TRUE(ComposeBox(&quad, kBack, 0, 5, PictureMode::Natural).empty());
    EXPECT_TRUE(ComposeBox(&quad, kBack, 5, -1, PictureMode::Centred).empty());
    // 2^60 pixels of three bytes would overflow 32-bit arithmetic and could not be allocated, so
    // the result has to be empty.
    EXPECT_TRUE(ComposeBox(&quad, kBack, 1 << 30, 1 << 30, PictureMode::Stretched).empty());
}

// --- embedded pictures -------------------------------------------------------

TEST(EmbeddedPictures, AvatarIsA100By79RgbaPngWithProfileAndTransparency) {
    const Bytes file = Resource("avatar");
    // Signature 8, length and type 8, header body 13 and CRC 4 make 33 bytes. The body starts at
    // 16 with width and height, which puts the bit depth at 24, the colour type at 25 and the
    // interlace flag at 28.
    ASSERT_GT(file.size(), 33u);
    EXPECT_EQ(file[25], 6) << "colour type RGBA";
    EXPECT_EQ(file[24], 8) << "bits per channel";
    EXPECT_EQ(file[28], 0) << "not interlaced";
    // The profile has to come before the image data. If it were missing, FindMarker would return
    // the file size and this comparison would fail too.
    EXPECT_LT(FindMarker(file, "iCCP"), FindMarker(file, "IDAT"));

    const auto avatar = DecodePicture(file);
    ASSERT_TRUE(avatar.has_value());
    EXPECT_EQ(avatar->width, 100);
    EXPECT_EQ(avatar->height, 79);
    // All three kinds of alpha must occur, so the avatar really depends on blending and not just
    // on a clear or opaque test.
    int clear = 0, partial = 0, opaque = 0;
    for (std::size_t i = 3; i < avatar->rgba.size(); i += 4) {
        const int alpha = avatar->rgba[i];
        (alpha == 0 ? clear : alpha == 255 ? opaque : partial)++;
    }
    EXPECT_GT(clear, 0);
    EXPECT_GT(partial, 0);
    EXPECT_GT(opaque, 0);
}

TEST(EmbeddedPictures, IconIsA32By32PngAndUnknownNamesAreEmpty) {
    const auto icon = DecodePicture(Resource("icon"));
    ASSERT_TRUE(icon.has_value());
    EXPECT_EQ(icon->width, 32);
    EXPECT_EQ(icon->height, 32);
    // Resources are looked up by their bare name; a name with an extension finds nothing.
    EXPECT_TRUE(resources::FindResource("avatar.png").empty());
    EXPECT_TRUE(resources::FindResource("").empty());
}

}  // namespace
}  // namespace quillon::picture
