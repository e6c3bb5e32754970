// Pictures: our DDS reader, pictures decoded at another size than they are shown at, and
// damaged or foreign files refused without harm.
#include "engine/DdsReader.h"
#include "engine/ImageHeader.h"
#include "engine/PictureDecoders.h"
#include "kit/EngineTest.h"

#include <algorithm>

namespace {

// The first byte after the first marker in bytes.
std::size_t After(const Bytes& bytes, const Bytes& marker) {
    const auto found = std::search(bytes.begin(), bytes.end(), marker.begin(), marker.end());
    EXPECT_NE(found, bytes.end());
    return static_cast<std::size_t>(found - bytes.begin()) + marker.size();
}

int TextureOf(const Bytes& bytes) {
    return iTextureCreateFromMemory(bytes.data(), static_cast<int>(bytes.size()), 0);
}

void ExpectNear(SDL_Color actual, std::uint32_t rgb) {
    EXPECT_NEAR(actual.r, (rgb >> 16) & 0xff, 6);
    EXPECT_NEAR(actual.g, (rgb >> 8) & 0xff, 6);
    EXPECT_NEAR(actual.b, rgb & 0xff, 6);
}

} // namespace

TEST(DdsReader, ReadsChannelsByTheirMasks) {
    const Bytes bytes = DdsBytes(2, 1, 0x80402010);
    const engine::SurfacePtr surface = engine::DecodeDds(bytes);
    ASSERT_TRUE(surface);
    EXPECT_EQ(surface->w, 2);
    EXPECT_EQ(surface->h, 1);
    EXPECT_EQ(static_cast<const std::uint32_t*>(surface->pixels)[1], 0x80402010u);

    Bytes truncated = bytes;
    truncated.pop_back();
    EXPECT_FALSE(engine::DecodeDds(truncated));
    Bytes compressed = bytes;
    compressed[80] = 0x04; // a FourCC format instead of RGB
    EXPECT_FALSE(engine::DecodeDds(compressed));
}

TEST_F(EngineTest, DamagedOrForeignPicturesGiveNoTexture) {
    const Bytes png = PngBytes(8, 8, {0xffff0000});
    const Bytes halfPng(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(png.size() / 2));
    const Bytes garbage(300, 0x5a);
    const Bytes dds = DdsBytes(4, 4, 0xffffffff);
    const Bytes shortDds(dds.begin(), dds.end() - 8);
    for (const Bytes* bytes : {&halfPng, &garbage, &shortDds})
        EXPECT_EQ(iTextureCreateFromMemory(bytes->data(), static_cast<int>(bytes->size()), 7), 0);
    EXPECT_EQ(iTextureCreate(Write("cut.png", halfPng).c_str()), 0);
    EXPECT_EQ(iTextureCreate((Folder.Path() / "missing.png").c_str()), 0);

    const int good = iTextureCreate(Write("good.png", png).c_str());
    ASSERT_NE(good, 0);
    const auto textures = engine::Textures();
    ASSERT_EQ(textures.size(), 1u);
    EXPECT_EQ(textures[0].width, 8);
    EXPECT_NE(iTextureCreate(Write("spark.dds", dds).c_str()), 0);
}

// A TEM marker has no length. Read as if it had one, the first look jumped over libjpeg's frame
// of 65500 x 65500 onto a small one hidden in an APP0 segment, and libjpeg then spent seconds
// decoding the large frame into a picture of 256 MB.
TEST(JpegHeader, AFrameBehindAMarkerWithoutLengthIsTheOneChecked) {
    Bytes jpeg{0xff, 0xd8,                                          // start of image
               0xff, 0x01, 0x00, 0x0b,                              // TEM, and no length
               0xff, 0xe0, 0x00, 0x17, 'J', 'F',  'I',  'F',  0x00, // APP0 holding ...
               0xff, 0xc2, 0x00, 0x0b, 8,   0x00, 0x10, 0x00, 0x10, 1, 1, 0x11, 0x00, // 16 x 16
               'p',  'a',  'd',               // ... up to here
               0xff, 0xdb, 0x00, 0x43, 0x00}; // table 0 of 64 ones
    jpeg.resize(jpeg.size() + 64, 1);
    for (const std::uint8_t byte :
         {0xff, 0xc2, 0x00, 0x0b, 8,    0xff, 0xdc, 0xff, 0xdc, 1, 1, 0x11,
          0x00,                                                    // 65500 x 65500
          0xff, 0xda, 0x00, 0x08, 1,    1,    0,    0,    0,    0, // scan
          0,    0,    0,    0,    0xff, 0xd9})
        jpeg.push_back(byte);

    EXPECT_FALSE(engine::ReadImageHeader(jpeg));
    bool asked = false;
    const auto result = engine::DecodeJpeg(jpeg, 64, 64, [&](int, int) {
        asked = true;
        return nullptr;
    });
    EXPECT_FALSE(result.decoded);
    EXPECT_FALSE(asked) << "no picture is made for a frame larger than the engine takes";
}

// Squares are 128 layout pixels: a 512-pixel JPEG is decoded at 2/8 straight to that size, a
// 300-pixel one at 4/8 and scaled down, a PNG decoded whole and scaled down.
TEST_F(EngineTest, PicturesShownSmallerThanTheirFilesKeepTheirColours) {
    Square(TextureOf(JpegBytes(512, 0xc83c28)), 1, 100, 100);
    Square(TextureOf(JpegBytes(300, 0x2850c8)), 1, 300, 100);
    Square(TextureOf(PngBytes(256, 256, {0xff28c850})), 1, 500, 100);
    ExpectNear(PixelOfFrame(100, 100), 0xc83c28);
    ExpectNear(PixelOfFrame(300, 100), 0x2850c8);
    ExpectNear(PixelOfFrame(500, 100), 0x28c850);
}

// Whole files with damaged contents: a PNG whose picture data fails its checksum, a JPEG with
// an impossible Huffman table. They make textures, which draw nothing.
TEST_F(EngineTest, PicturesDamagedInsideDrawNothing) {
    Bytes png = PngBytes(8, 8, {0xffff0000});
    png[After(png, {'I', 'D', 'A', 'T'})] ^= 0xff;
    Bytes jpeg = JpegBytes(16, 0xff0000);
    const std::size_t counts = After(jpeg, {0xff, 0xc4}) + 3;
    std::fill(jpeg.begin() + static_cast<std::ptrdiff_t>(counts),
              jpeg.begin() + static_cast<std::ptrdiff_t>(counts + 16), 0xff);
    const int damagedPng = TextureOf(png);
    const int damagedJpeg = TextureOf(jpeg);
    ASSERT_NE(damagedPng, 0);
    ASSERT_NE(damagedJpeg, 0);
    Square(damagedPng, 1, 100, 300);
    Square(damagedJpeg, 1, 300, 300);
    Square(TextureOf(PngBytes(8, 8, {0xffffffff})), 1, 500, 300);
    for (int frame = 0; frame < 2; ++frame) {
        ExpectNear(PixelOfFrame(100, 300), 0x000000);
        ExpectNear(PixelOfFrame(300, 300), 0x000000);
        ExpectNear(PixelOfFrame(500, 300), 0xffffff);
    }
}
