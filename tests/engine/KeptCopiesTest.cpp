// The canvas keeps each picture once, at the size shown, and only its visible part: on a 4K
// screen a full-screen copy costs 24 MiB.
#include "engine/DrawList.h"
#include "engine/Engine.h"
#include "engine/QuadCanvas.h"
#include "kit/EngineTest.h"

namespace {

class KeptCanvas {
  public:
    explicit KeptCanvas(int width = 800, int height = 600)
        : layout_(engine::FitLayout(width, height)), surface_(engine::MakeSurface(width, height)),
          canvas_(surface_.get(), engine::LayoutArea(layout_)) {}

    void Draw() {
        quads_.clear();
        engine::BuildQuads(engine::TheEngine().scene, layout_, quads_);
        canvas_.Draw(quads_, SDL_Color{0, 0, 0, 255});
    }
    std::int64_t KeptBytes() const { return canvas_.KeptBytes(); }
    std::int64_t WholeBytes() const { return canvas_.WholeBytes(); }
    const std::vector<engine::Quad>& Quads() const { return quads_; }
    std::uint32_t Pixel(int x, int y) const {
        return static_cast<const std::uint32_t*>(surface_->pixels)[y * surface_->w + x];
    }

  private:
    engine::Layout layout_;
    engine::SurfacePtr surface_;
    engine::QuadCanvas canvas_;
    std::vector<engine::Quad> quads_;
};

// One copy of the quad's picture at the size it is shown.
std::int64_t BytesOf(const engine::Quad& quad) {
    return std::int64_t{quad.scaledWidth} * quad.scaledHeight * 4;
}

// 1.3 canvas pixels to the layout's: a 128-pixel square spans 166.4 of them.
constexpr int FractionalWidth = 1040, FractionalHeight = 780;

} // namespace

TEST_F(EngineTest, APictureZoomingInKeepsOnlyTheSizeShown) {
    const int mesh = Square(Texture(0xffff0000), 1, 400, 300);
    KeptCanvas canvas;
    for (int step = 1; step <= 20; ++step) {
        iMeshScaleSet(mesh, 0.2f * static_cast<float>(step), 0.2f * static_cast<float>(step), 1);
        canvas.Draw();
        ASSERT_EQ(canvas.Quads().size(), 1u);
        EXPECT_EQ(canvas.KeptBytes(), BytesOf(canvas.Quads()[0])) << "step " << step;
    }
    // Nor, within a second of its stopping, the whole picture its sizes were scaled from.
    for (int frame = 0; frame < 60; ++frame)
        canvas.Draw();
    EXPECT_EQ(canvas.WholeBytes(), 0);
}

TEST_F(EngineTest, APicturesSeeThroughMarginsAreNotKept) {
    const Bytes margins = PngBytes(9, 4, {0, 0xff00ff00, 0}); // the middle third shows
    Square(iTextureCreateFromMemory(margins.data(), static_cast<int>(margins.size()), 0), 1, 400,
           300);
    KeptCanvas canvas;
    canvas.Draw();
    ASSERT_EQ(canvas.Quads().size(), 1u);
    EXPECT_LE(canvas.KeptBytes(), BytesOf(canvas.Quads()[0]) / 2);
    EXPECT_GT(canvas.KeptBytes(), 0);
}

TEST_F(EngineTest, PicturesNoLongerShownMakeRoomForNewOnes) {
    const int first = Square(Texture(0xffff0000), 1, 400, 300);
    iMeshScaleSet(first, 63, 47, 1); // the whole layout
    KeptCanvas canvas;
    canvas.Draw();
    const std::int64_t one = canvas.KeptBytes();
    iMeshHide(first);
    const int second = Square(Texture(0xff0000ff), 1, 400, 300);
    iMeshScaleSet(second, 63, 47, 1);
    canvas.Draw();
    EXPECT_EQ(canvas.KeptBytes(), one);
}

// A brick's explosion shows each of its pictures again at the size it had the last time.
TEST_F(EngineTest, APictureShownAgainAtItsSizeIsNotKeptWholeBeside) {
    const int first = Square(Texture(0xffff0000), 1, 400, 300);
    iMeshScaleSet(first, 63, 47, 1);
    KeptCanvas canvas;
    canvas.Draw();
    iMeshHide(first);
    const int second = Square(Texture(0xff0000ff), 1, 400, 300);
    iMeshScaleSet(second, 63, 47, 1);
    canvas.Draw(); // the first picture's copy makes room
    iMeshHide(second);
    iMeshShow(first);
    canvas.Draw();
    EXPECT_EQ(canvas.KeptBytes(), BytesOf(canvas.Quads()[0]));
    EXPECT_EQ(canvas.WholeBytes(), 0);
}

TEST_F(EngineTest, QuadsBesideTheLayoutAreLeftOut) {
    Square(Texture(0xffff0000), 1, -200, 300); // on the left bar of a wide screen
    KeptCanvas wide(1600, 600);
    wide.Draw();
    EXPECT_TRUE(wide.Quads().empty());
    EXPECT_EQ(wide.KeptBytes(), 0);
}

// A level's first frame shows its new backdrop under the loading picture (a JPEG, which has no
// see-through pixels): on a 4K screen two full-screen copies of 24 MiB each, one never seen.
TEST_F(EngineTest, APictureUnderAnOpaqueOneOverTheWholeLayoutIsNotKept) {
    const int backdrop = Square(Texture(0xffff0000), 1, 400, 300);
    iMeshScaleSet(backdrop, 63, 47, 1);
    const Bytes jpeg = JpegBytes(64, 0x2850c8);
    const int loading = Square(
        iTextureCreateFromMemory(jpeg.data(), static_cast<int>(jpeg.size()), 0), 2, 400, 300);
    iMeshScaleSet(loading, 63, 47, 1);
    KeptCanvas canvas;
    canvas.Draw();
    ASSERT_EQ(canvas.Quads().size(), 2u);
    EXPECT_EQ(canvas.KeptBytes(), BytesOf(canvas.Quads()[1]));
    // The loading picture goes: the backdrop takes its place, not beside it.
    iMeshHide(loading);
    canvas.Draw();
    ASSERT_EQ(canvas.Quads().size(), 1u);
    EXPECT_EQ(canvas.KeptBytes(), BytesOf(canvas.Quads()[0]));
}

// The paddle moves by fractions of a pixel: its picture was scaled anew each time its rounded
// edges came a pixel closer or further apart, and then kept whole to scale it from.
TEST_F(EngineTest, APictureMovingByFractionsOfAPixelKeepsOneSize) {
    const int mesh = Square(Texture(0xffff0000), 1, 400, 300);
    KeptCanvas canvas(FractionalWidth, FractionalHeight);
    canvas.Draw();
    ASSERT_EQ(canvas.Quads().size(), 1u);
    const engine::Quad first = canvas.Quads()[0];
    for (int step = 1; step <= 16; ++step) {
        iMeshLocationSet(mesh,
                         Vec3(static_cast<float>(step) / 64, static_cast<float>(step) / 64, 1));
        canvas.Draw();
        ASSERT_EQ(canvas.Quads().size(), 1u);
        EXPECT_EQ(canvas.Quads()[0].scaledWidth, first.scaledWidth) << "step " << step;
        EXPECT_EQ(canvas.Quads()[0].scaledHeight, first.scaledHeight) << "step " << step;
        EXPECT_EQ(canvas.KeptBytes(), BytesOf(first)) << "step " << step;
    }
}

// Bricks in a row: one copy for all of them, and no gap where they meet.
TEST_F(EngineTest, PicturesSideBySideShareOneCopyAndMeetWithoutAGap) {
    const int texture = Texture(0xffff0000);
    for (int i = 0; i < 4; ++i)
        Square(texture, 1, 208 + 128 * static_cast<float>(i), 300);
    KeptCanvas canvas(FractionalWidth, FractionalHeight);
    canvas.Draw();
    ASSERT_EQ(canvas.Quads().size(), 4u);
    EXPECT_EQ(canvas.KeptBytes(), BytesOf(canvas.Quads()[0]));
    const engine::Quad& left = canvas.Quads()[0];
    const engine::Quad& right = canvas.Quads()[3];
    const int y = left.destination.y + left.destination.h / 2;
    for (int x = left.destination.x; x < right.destination.x + right.destination.w; ++x)
        ASSERT_EQ(canvas.Pixel(x, y), 0xffff0000u) << "x " << x;
}
