// Pictures: our DDS reader, and damaged or foreign files refused without harm.
#include "EngineFixture.h"
#include "engine/DdsReader.h"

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
    EXPECT_EQ(iTextureCreate((folder_ / "missing.png").c_str()), 0);

    const int good = iTextureCreate(Write("good.png", png).c_str());
    ASSERT_NE(good, 0);
    const auto textures = engine::Textures();
    ASSERT_EQ(textures.size(), 1u);
    EXPECT_EQ(textures[0].width, 8);
    EXPECT_NE(iTextureCreate(Write("spark.dds", dds).c_str()), 0);
}
