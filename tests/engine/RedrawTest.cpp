// The canvas redraws only what changed from one frame to the next; whatever the changes, the
// picture must equal one drawn whole from scratch.
#include "engine/DrawList.h"
#include "engine/Engine.h"
#include "engine/QuadCanvas.h"
#include "kit/EngineTest.h"

#include <SDL_image.h>
#include <cstring>
#include <random>

namespace {

// A second canvas that draws every frame whole.
class WholeFrames {
  public:
    std::span<const std::uint32_t> Draw() {
        quads_.clear();
        engine::BuildQuads(engine::TheEngine().scene, engine::FitLayout(800, 600), quads_);
        canvas_.Invalidate();
        canvas_.Draw(quads_, SDL_Color{0, 0, 0, 255});
        return {static_cast<const std::uint32_t*>(surface_->pixels), 800 * 600};
    }

  private:
    engine::SurfacePtr surface_ = engine::MakeSurface(800, 600);
    engine::QuadCanvas canvas_{surface_.get(), SDL_Rect{0, 0, 800, 600}};
    std::vector<engine::Quad> quads_;
};

// A canvas of its own that draws the scene as it stands, keeping what it drew before.
class SceneCanvas {
  public:
    const void* Draw() {
        quads_.clear();
        engine::BuildQuads(engine::TheEngine().scene, engine::FitLayout(800, 600), quads_);
        canvas_.Draw(quads_, SDL_Color{0, 0, 0, 255});
        return surface_->pixels;
    }

  private:
    engine::SurfacePtr surface_ = engine::MakeSurface(800, 600);
    engine::QuadCanvas canvas_{surface_.get(), SDL_Rect{0, 0, 800, 600}};
    std::vector<engine::Quad> quads_;
};

} // namespace

TEST_F(EngineTest, RedrawingWhatChangedGivesTheSamePictureAsDrawingEverything) {
    const Bytes margins = PngBytes(9, 4, {0, 0xff00ff00, 0}); // see-through left and right
    const int textures[] = {
        Texture(0xffff0000), Texture(0x8000ff00), Texture(0xff2040ff),
        iTextureCreateFromMemory(margins.data(), static_cast<int>(margins.size()), 0), 0};
    std::vector<int> meshes;
    std::mt19937 random(7);
    const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    for (int i = 0; i < 12; ++i)
        meshes.push_back(Square(textures[pick(4)], pick(4), static_cast<float>(pick(800)),
                                static_cast<float>(pick(600))));
    WholeFrames whole;
    for (int step = 0; step < 150; ++step) {
        const int mesh = meshes[static_cast<std::size_t>(pick(12))];
        switch (pick(6)) {
        case 0:
            iMeshLocationSet(mesh, Vec3(static_cast<float>(pick(100) - 50),
                                        static_cast<float>(pick(75) - 37), 1));
            break;
        case 1:
            iMeshAlphaSet(mesh, static_cast<float>(pick(12)) / 10 - 0.1f);
            break;
        case 2:
            iMeshRenderPrioritySet(mesh, pick(4));
            break;
        case 3:
            pick(2) ? iMeshShow(mesh) : iMeshHide(mesh);
            break;
        case 4:
            iMeshTextureSet(mesh, textures[pick(5)]);
            break;
        default:
            iMeshScaleSet(mesh, static_cast<float>(1 + pick(12)), static_cast<float>(1 + pick(12)),
                          1);
            break;
        }
        const auto drawn = engine::DrawFrame();
        ASSERT_EQ(std::memcmp(drawn.data(), whole.Draw().data(), drawn.size() * 4), 0)
            << "after step " << step;
    }
}

TEST_F(EngineTest, SaveFramePngWritesTheFrame) {
    Square(Texture(0xffff0000), 1, 400, 300);
    const std::string file = (Folder.Path() / "frame.png").string();
    ASSERT_TRUE(engine::SaveFramePng(file));
    SDL_Surface* loaded = IMG_Load(file.c_str());
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->w, 800);
    EXPECT_EQ(loaded->h, 600);
    SDL_FreeSurface(loaded);
}

TEST_F(EngineTest, ATargetOfAnotherPixelFormatShowsTheSamePicture) {
    const int mesh = Square(Texture(0x80ff8000), 1, 400, 300);
    Square(Texture(0xff2040ff), 0, 350, 280);
    const engine::SurfacePtr other(
        SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 32, SDL_PIXELFORMAT_ABGR8888));
    engine::QuadCanvas canvas(other.get(), SDL_Rect{0, 0, 800, 600});
    WholeFrames whole;
    std::vector<engine::Quad> quads;
    for (int frame = 0; frame < 2; ++frame) { // drawn whole, then only where the square moved
        iMeshLocationSet(mesh, Vec3(static_cast<float>(frame * 10), 0, 1));
        quads.clear();
        engine::BuildQuads(engine::TheEngine().scene, engine::FitLayout(800, 600), quads);
        canvas.Draw(quads, SDL_Color{0, 0, 0, 255});
        const engine::SurfacePtr shown(
            SDL_ConvertSurfaceFormat(other.get(), engine::PixelFormat, 0));
        ASSERT_EQ(std::memcmp(shown->pixels, whole.Draw().data(), 800 * 600 * 4), 0)
            << "frame " << frame;
    }
}

// A picture shown at one size after another (a print zooming in) is decoded once and scaled to
// each new size; every size must look as the picture decoded for that size alone.
TEST_F(EngineTest, APictureShownAtManySizesLooksAsIfDecodedForEachSize) {
    const Bytes stripes =
        PngBytes(24, 16, {0xffff0000, 0x8000ff00, 0xff2040ff, 0x00000000, 0xffffffff, 0x40ff00ff});
    const int mesh = Square(
        iTextureCreateFromMemory(stripes.data(), static_cast<int>(stripes.size()), 0), 1, 400, 300);
    SceneCanvas zooming;
    for (int step = 1; step <= 5; ++step) {
        iMeshScaleSet(mesh, 1.7f * static_cast<float>(step), 1.3f * static_cast<float>(step), 1);
        const void* zoomed = zooming.Draw();
        ASSERT_EQ(std::memcmp(zoomed, SceneCanvas().Draw(), 800 * 600 * 4), 0) << "step " << step;
    }
}

// A picture decoded ahead, on a thread of its own, must look as one decoded when first shown.
TEST_F(EngineTest, APictureDecodedAheadLooksAsOneDecodedWhenShown) {
    const Bytes stripes =
        PngBytes(24, 16, {0xffff0000, 0x8000ff00, 0xff2040ff, 0x00000000, 0xffffffff, 0x40ff00ff});
    const auto make = [&] {
        return iTextureCreateFromMemory(stripes.data(), static_cast<int>(stripes.size()), 0);
    };
    const int ahead = make(), afresh = make();
    iTextureDecodeAhead(ahead);
    Square(Texture(0xff2040ff), 0, 390, 290); // seen through the see-through stripes
    const int mesh = Square(ahead, 1, 400, 300);
    for (int step = 1; step <= 3; ++step) {
        iMeshScaleSet(mesh, 1.7f * static_cast<float>(step), 1.3f * static_cast<float>(step), 1);
        SceneCanvas shownAhead;
        iMeshTextureSet(mesh, ahead);
        const void* pixels = shownAhead.Draw();
        iMeshTextureSet(mesh, afresh);
        ASSERT_EQ(std::memcmp(pixels, SceneCanvas().Draw(), 800 * 600 * 4), 0) << "step " << step;
    }
}

// Pictures first shown together are decoded side by side on several threads; the frame must
// be the one drawn when they come one at a time.
TEST_F(EngineTest, PicturesFirstShownTogetherLookAsWhenShownOneByOne) {
    const Bytes margins = PngBytes(9, 4, {0, 0xff00ff00, 0});
    const Bytes stripes = PngBytes(24, 16, {0xffff0000, 0x8000ff00, 0x00000000, 0x40ff00ff});
    const int textures[] = {
        Texture(0xffff0000), Texture(0x8000ff00),
        iTextureCreateFromMemory(margins.data(), static_cast<int>(margins.size()), 0),
        iTextureCreateFromMemory(stripes.data(), static_cast<int>(stripes.size()), 0)};
    std::vector<int> meshes;
    for (int i = 0; i < 4; ++i) {
        meshes.push_back(Square(textures[i], i, 150.0f + 140 * static_cast<float>(i), 300));
        iMeshHide(meshes.back());
    }
    SceneCanvas oneByOne;
    for (int mesh : meshes) {
        iMeshShow(mesh);
        oneByOne.Draw();
    }
    EXPECT_EQ(std::memcmp(SceneCanvas().Draw(), oneByOne.Draw(), 800 * 600 * 4), 0);
}
