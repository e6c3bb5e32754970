/*
 * Checks sprites and buttons by what they leave in the engine: each test creates one through its
 * Create function, then looks up the mesh or texture behind its handle. Positions and sizes go in
 * as layout pixels and are compared in world units, 8 pixels to the unit with the origin at the
 * centre of the 800 x 600 layout. Button fades advance only by UpdateFade calls, so the tests
 * count those calls instead of waiting.
 */
#include "display/MeshSprite.h"

#include "kit/EngineTest.h"
#include "kit/EngineWatch.h"

#include <gtest/gtest.h>

namespace {

class MeshSprites : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The side of 1.6 world units enters the scales expected below.
        Write("data/sprite.x", std::string("brellomantikor-mesh 1\nsquare 1.6\n"));
        Write("data/picture.png", PngBytes(4, 4, {0}));
    }
    // An unknown handle gives default values, so the expectations fail instead of reading through
    // null.
    static engine::MeshInfo Mesh(int handle) {
        const engine::MeshInfo* mesh = engine::FindMesh(handle);
        return mesh != nullptr ? *mesh : engine::MeshInfo{};
    }
    static bool TextureExists(int handle) { return FindTexture(handle) != nullptr; }
};

TEST_F(MeshSprites, LayoutPixelsBecomeWorldUnits) {
    const TMeshSprite screen = TMeshSprite::Create("data\\picture.png", 800, 600, 0, 0, 40, false);
    const engine::MeshInfo full = Mesh(screen.Mesh);
    EXPECT_FLOAT_EQ(full.x, 0);
    EXPECT_FLOAT_EQ(full.y, 0);
    EXPECT_FLOAT_EQ(full.z, 1);
    // 800 pixels are 100 world units, and 100 / 1.6 is 62.5; the height gives 75 / 1.6.
    EXPECT_FLOAT_EQ(full.sx, 62.5f);
    EXPECT_FLOAT_EQ(full.sy, 46.875f);
    EXPECT_FLOAT_EQ(full.sz, 1);
    EXPECT_EQ(full.priority, 40);
    EXPECT_FALSE(full.visible);
    EXPECT_NE(full.texture, 0);

    const TMeshSprite small = TMeshSprite::Create("data\\picture.png", 20, 20, 100, 50, 1, false);
    // The position names the top left corner, so the centre is at layout (110, 60): 110 / 8 - 50
    // is -36.25 and 37.5 - 60 / 8 is 30.
    EXPECT_FLOAT_EQ(Mesh(small.Mesh).x, -36.25f);
    EXPECT_FLOAT_EQ(Mesh(small.Mesh).y, 30);
    EXPECT_FLOAT_EQ(small.GetX(), 110);
    EXPECT_FLOAT_EQ(small.GetY(), 60);

    // With the last argument true, the position is the centre itself and no half size is added.
    const TMeshSprite centred =
        TMeshSprite::Create("data\\picture.png", 512, 256, 400, 300, 20, true);
    EXPECT_FLOAT_EQ(centred.GetX(), 400);
    EXPECT_FLOAT_EQ(centred.GetY(), 300);
}

TEST_F(MeshSprites, DestroyFreesOnlyWhatTheSpriteMade) {
    TMeshSprite own = TMeshSprite::Create("data\\picture.png", 10, 10, 0, 0, 1, false);
    const int ownMesh = own.Mesh;
    const int ownTexture = own.Texture;
    ASSERT_TRUE(TextureExists(ownTexture));
    own.Destroy();
    EXPECT_EQ(engine::FindMesh(ownMesh), nullptr);
    EXPECT_FALSE(TextureExists(ownTexture));

    const int shared = iTextureCreate("data\\picture.png");
    TMeshSprite empty = TMeshSprite::CreateEmpty(13);
    const int mesh = empty.Mesh;
    EXPECT_EQ(Mesh(mesh).priority, 13);
    // The texture is put on the mesh through the engine, not by the sprite, so Destroy has to
    // leave it alive.
    iMeshTextureSet(mesh, shared);
    empty.Destroy();
    EXPECT_EQ(engine::FindMesh(mesh), nullptr);
    EXPECT_TRUE(TextureExists(shared));
}

TEST_F(MeshSprites, ButtonsFadeInToJustUnderFullAndOut) {
    TMeshButton button =
        TMeshButton::Create("data\\Missing.dat", 1, 0, 11, 10, 100, 50, 0, 0, 1, false);
    EXPECT_FALSE(button.Visible);
    EXPECT_FLOAT_EQ(button.HoverAlpha, 0);
    EXPECT_FLOAT_EQ(Mesh(button.BaseLayer.Mesh).alpha, 0.9f);
    // One above the button's own priority, so the hover picture draws over the base.
    EXPECT_EQ(Mesh(button.HoverLayer.Mesh).priority, 2);

    button.FadeIn();
    int updates = 0;
    while (button.HoverAlpha < 0.99f) {
        button.UpdateFade();
        ++updates;
    }
    EXPECT_EQ(updates, 20);
    // A full step from here would pass the limit, so the value must stop at 0.99 and stay there.
    button.HoverAlpha = 0.97f;
    button.UpdateFade();
    EXPECT_FLOAT_EQ(button.HoverAlpha, 0.99f);
    button.UpdateFade();
    EXPECT_FLOAT_EQ(button.HoverAlpha, 0.99f);
    EXPECT_FLOAT_EQ(Mesh(button.HoverLayer.Mesh).alpha, 0.99f);

    button.FadeOut();
    for (int i = 0; i < 20; ++i) {
        button.UpdateFade();
    }
    EXPECT_FLOAT_EQ(button.HoverAlpha, 0);
}

TEST_F(MeshSprites, ButtonHitTestIsStrictlyInsideTheInsetRectangle) {
    TMeshButton button =
        TMeshButton::Create("data\\Missing.dat", 1, 0, 11, 10, 366, 133, 20, 100, 1, false);
    // The edges move in to x 30 and 376 (20 + 10, 20 + 366 - 10) and y 140 and 193 (100 + 40, 100
    // + 133 - 40). Points on an edge are outside, so 31 and 375 are the outermost hits across.
    button.SetMargins(10, 40);
    const struct {
        int x, y;
    } points[] = {{200, 170}, {30, 170},  {31, 170},  {376, 170}, {375, 170},
                  {200, 140}, {200, 141}, {200, 193}, {200, 192}};
    const bool expected[] = {true, false, true, false, true, false, true, false, true};
    for (std::size_t i = 0; i < std::size(points); ++i) {
        EXPECT_EQ(button.Contains(points[i].x, points[i].y), expected[i])
            << points[i].x << ", " << points[i].y;
    }
    // Negative margins widen the rectangle: the left edge moves out to 5 and the top to 85, with x
    // = 5 still outside.
    button.SetMargins(-15, -15);
    EXPECT_TRUE(button.Contains(10, 90));
    EXPECT_FALSE(button.Contains(5, 90));
}

} // namespace
