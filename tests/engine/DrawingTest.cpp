// What a frame looks like: the drawing order, blending, light, texts and particles, read
// back from the PNG the headless backend draws.
#include "kit/EngineTest.h"

#include <bit>
#include <cstring>

namespace {

constexpr std::uint32_t Red = 0xffff0000, Blue = 0xff0000ff, Green = 0xff00ff00, White = 0xffffffff;

void ExpectColour(SDL_Color actual, int r, int g, int b) {
    EXPECT_NEAR(actual.r, r, 2);
    EXPECT_NEAR(actual.g, g, 2);
    EXPECT_NEAR(actual.b, b, 2);
}

} // namespace

TEST_F(EngineTest, HigherPriorityDrawsOverLowerAndEqualPrioritiesInCreationOrder) {
    Square(Texture(Red), 2, 400, 300);
    Square(Texture(Blue), 1, 336, 300); // made later, drawn below
    Square(Texture(Green), 3, 400, 100);
    Square(Texture(White), 3, 464, 100); // same priority, made later, drawn above
    const int hidden = Square(Texture(Green), 9, 400, 500);
    iMeshHide(hidden);
    Square(0, 9, 600, 500); // no texture

    ExpectColour(PixelOfFrame(370, 300), 255, 0, 0);
    ExpectColour(PixelOfFrame(300, 300), 0, 0, 255);
    ExpectColour(PixelOfFrame(420, 100), 255, 255, 255);
    ExpectColour(PixelOfFrame(400, 500), 0, 0, 0);
    ExpectColour(PixelOfFrame(600, 500), 0, 0, 0);
}

TEST_F(EngineTest, MeshesBlendByTextureAlphaTimesClampedMeshAlpha) {
    struct Case {
        std::uint32_t texture;
        float alpha;
        int expected;
    };
    const Case cases[] = {{0xffffffff, 1, 255},   {0x80ffffff, 1, 128},   {0xffffffff, 0.5f, 128},
                          {0x80ffffff, 0.5f, 64}, {0xffffffff, -0.5f, 0}, {0xffffffff, 1.5f, 255}};
    for (const Case& c : cases) {
        const int mesh = Square(Texture(c.texture), 1, 400, 300, c.alpha);
        const int value = c.expected;
        SCOPED_TRACE(testing::Message() << std::hex << c.texture << " alpha " << c.alpha);
        ExpectColour(PixelOfFrame(400, 300), value, value, value);
        iMeshDestroy(mesh);
    }
}

TEST_F(EngineTest, LightScalesMeshesButNotSprites) {
    const int white = Texture(White);
    Square(white, 1, 200, 300);
    const int pointer = iSpriteCreate(MeshFile.c_str(), 0);
    iSpriteTextureSet(pointer, white);
    iSpriteLocationSet(pointer, Vec2(8, 0)); // layout (600, 300)
    iSpriteShow(pointer);

    iLightDirectionalSet(Vec3(1, -1, 1), Color4(1, 1, 1, 0.3f));
    EXPECT_FLOAT_EQ(engine::LightBrightness(), 0.5f);
    ExpectColour(PixelOfFrame(200, 300), 128, 128, 128);
    ExpectColour(PixelOfFrame(600, 300), 255, 255, 255);

    iLightDirectionalSet(Vec3(1, -1, 1), Color4(0, 0, 0, 0.3f));
    ExpectColour(PixelOfFrame(200, 300), 0, 0, 0);
    iLightDirectionalSet(Vec3(1, -1, 1), Color4(5, 5, 5, 0.3f));
    ExpectColour(PixelOfFrame(200, 300), 255, 255, 255);
}

TEST_F(EngineTest, ParticlesAddLightBetweenPriorities16And17AndDieAfterTheirLifeTime) {
    Square(Texture(0xff404040), 16, 400, 300);
    Square(Texture(Blue), 17, 464, 300);
    const std::string picture = Write("spark.dds", DdsBytes(4, 4, White));
    const int sparks = iParticleCreate(picture.c_str(), 10);
    iParticleColorSet(sparks, Vec3(0.25f, 0.25f, 0.25f), Vec3(0.25f, 0.25f, 0.25f));
    iParticleLifeTimeSet(sparks, 0.5f);
    iParticleShow(sparks);
    const int emitter = iParticleEmitterCreate(sparks);
    iParticleEmitterScaleSet(emitter, Vec2(1, 1), Vec2(1, 1)); // 16 world units: 128 pixels
    iParticleEmitterEmit(emitter, 100, 2);

    ExpectColour(PixelOfFrame(370, 300), 64 + 2 * 64, 64 + 2 * 64, 64 + 2 * 64);
    ExpectColour(PixelOfFrame(430, 300), 0, 0, 255);
    ASSERT_EQ(engine::Particles().size(), 1u);
    EXPECT_EQ(engine::Particles()[0].alive, 2);
    for (int frame = 0; frame < 40; ++frame) // 0.53 s at 75 frames a second
        Frame();
    EXPECT_EQ(engine::Particles()[0].alive, 0);
    ExpectColour(PixelOfFrame(370, 300), 64, 64, 64);
}

namespace {

// Two glyphs, 'A' and 'B', each a solid cell; advance and height one cursor unit.
Bytes TwoGlyphFont() {
    const Bytes atlas = PngBytes(16, 8, {White});
    Bytes font(24 + atlas.size());
    std::memcpy(font.data(), "WID1", 4);
    font[4] = 8;
    font[6] = 8;
    font[8] = 'A';
    font[9] = 2;
    font[10] = 2;
    const auto put = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            font[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    put(12, std::bit_cast<std::uint32_t>(1.0f));
    put(16, std::bit_cast<std::uint32_t>(1.0f));
    put(20, static_cast<std::uint32_t>(atlas.size()));
    std::copy(atlas.begin(), atlas.end(), font.begin() + 24);
    return font;
}

} // namespace

TEST_F(EngineTest, PrintAdvancesByAdvanceTimesScalePlusSpacingInThePrintColour) {
    const std::string file = Write("font.wid", TwoGlyphFont());
    const int font = iFontCreate(file.c_str(), 0);
    ASSERT_NE(font, 0);
    iPrintColorSet(1, 0, 0, 1);
    iPrint("AB", Vec2(-10, 0), Vec2(1, 1), 0.5f, font);
    // 'A' spans layout x 150 ... 175; 'B' starts 1 + 1.33 x 0.5 units later, at 191.6.
    ExpectColour(PixelOfFrame(170, 300), 255, 0, 0);
    ExpectColour(PixelOfFrame(185, 300), 0, 0, 0);
    ExpectColour(PixelOfFrame(200, 300), 255, 0, 0);
    ExpectColour(PixelOfFrame(220, 300), 0, 0, 0);
    ExpectColour(PixelOfFrame(170, 315), 0, 0, 0); // a line is one unit high, centred on y
}

// A damaged font's advance of a million units made glyphs of 25 million pixels, and the
// atlas's width in such glyphs overflowed.
TEST_F(EngineTest, AGlyphLargerThanAnyQuadIsLeftOut) {
    Bytes bytes = TwoGlyphFont();
    bytes[10] = 255; // columns
    const auto advance = std::bit_cast<std::uint32_t>(1e6f);
    for (int i = 0; i < 4; ++i)
        bytes[12 + i] = static_cast<std::uint8_t>(advance >> (8 * i));
    const int font = iFontCreate(Write("huge.wid", bytes).c_str(), 0);
    ASSERT_NE(font, 0);
    iPrintColorSet(1, 0, 0, 1);
    iPrint("A", Vec2(-10, 0), Vec2(1, 1), 0, font);
    ExpectColour(PixelOfFrame(170, 300), 0, 0, 0);
}

TEST_F(EngineTest, APicturesSeeThroughMarginsAreLeftOutButNoVisibleColumn) {
    // 128 columns at the square's own width: see-through 0 ... 42, green 43 ... 85, see-through.
    const Bytes png = PngBytes(128, 4, {0, Green, 0});
    const int framed = iTextureCreateFromMemory(png.data(), static_cast<int>(png.size()), 0);
    const int mesh = Square(framed, 1, 400, 300); // left edge at layout x 336
    for (int step = 0; step < 2; ++step) {        // drawn whole, then redrawn where it moved
        SCOPED_TRACE(step);
        const int left = 336 + 10 * step;
        ExpectColour(PixelOfFrame(left + 42, 300), 0, 0, 0);
        ExpectColour(PixelOfFrame(left + 43, 300), 0, 255, 0);
        ExpectColour(PixelOfFrame(left + 85, 300), 0, 255, 0);
        ExpectColour(PixelOfFrame(left + 86, 300), 0, 0, 0);
        iMeshLocationSet(mesh, Vec3(10.0f / 8, 0, 1));
    }
}
