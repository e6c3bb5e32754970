// The fonts and panels as they meet the screen: glyphs that fill the cells the engine stretches
// them over, an opaque dialog, and side panels that run out past the screen's right edge.
#include "engine/DataFormats.h"

#include <algorithm>
#include <art/Canvas.h>
#include <art/PanelArt.h>
#include <art/WidFont.h>
#include <cairo.h>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace datagen;

namespace {

// Alpha of pixel (x, y) of an image surface.
int Alpha(cairo_surface_t* s, int x, int y) {
    const unsigned char* row = cairo_image_surface_get_data(s) +
                               static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(s);
    std::uint32_t pixel;
    std::memcpy(&pixel, row + 4 * x, 4);
    return static_cast<int>(pixel >> 24);
}

struct Box {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    int Width() const { return right - left + 1; }
    int Height() const { return bottom - top + 1; }
};

// The pixels at least half covered inside a cell of the atlas.
Box Ink(cairo_surface_t* atlas, int x0, int y0, int w, int h) {
    Box box;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            if (Alpha(atlas, x, y) >= 128) {
                box.left = std::min(box.left, x - x0);
                box.right = std::max(box.right, x - x0);
                box.top = std::min(box.top, y - y0);
                box.bottom = std::max(box.bottom, y - y0);
            }
    return box;
}

struct Font {
    std::vector<std::uint8_t> bytes;
    cairo_surface_t* atlas;
    int cellW, cellH;

    explicit Font(const WidFontStyle& style) : bytes(WidFont(style)) {
        const std::vector<std::uint8_t> png(bytes.begin() + engine::formats::FontHeaderSize,
                                            bytes.end());
        atlas = DecodePng(png);
        cellW = bytes[4] | bytes[5] << 8;
        cellH = bytes[6] | bytes[7] << 8;
    }
    ~Font() { cairo_surface_destroy(atlas); }
    int X(char c) const { return (c - WidFirstChar) % WidColumns * cellW; }
    int Y(char c) const { return (c - WidFirstChar) / WidColumns * cellH; }
};

class FontFit : public ::testing::TestWithParam<WidFontStyle> {};

// Small glyphs in big cells read as spaced-out letters ("E x i t").
TEST_P(FontFit, CapitalsAndLowerCaseFillTheirCells) {
    Font font(GetParam());
    ASSERT_NE(font.atlas, nullptr);
    for (char c : {'H', 'E', 'N', '0', 'n', 'a', 'x'}) {
        SCOPED_TRACE(std::string(1, c));
        Box ink = Ink(font.atlas, font.X(c), font.Y(c), font.cellW, font.cellH);
        EXPECT_GE(ink.Width(), 0.82 * font.cellW);
        EXPECT_LE(ink.Width(), 0.95 * font.cellW);
    }
    Box capital = Ink(font.atlas, font.X('H'), font.Y('H'), font.cellW, font.cellH);
    EXPECT_GE(capital.Height(), 0.64 * font.cellH);
    EXPECT_LE(capital.Height(), 0.74 * font.cellH);
}

// The engine scales the atlas whole: ink on a cell's edge shows under the neighbouring glyph.
TEST_P(FontFit, NoGlyphTouchesTheEdgeOfItsCell) {
    Font font(GetParam());
    ASSERT_NE(font.atlas, nullptr);
    for (int i = 0; i < WidGlyphCount; ++i) {
        const char c = static_cast<char>(WidFirstChar + i);
        const int x0 = font.X(c), y0 = font.Y(c), x1 = x0 + font.cellW - 1,
                  y1 = y0 + font.cellH - 1;
        int edgeInk = 0;
        for (int x = x0; x <= x1; ++x)
            edgeInk += Alpha(font.atlas, x, y0) + Alpha(font.atlas, x, y1);
        for (int y = y0; y <= y1; ++y)
            edgeInk += Alpha(font.atlas, x0, y) + Alpha(font.atlas, x1, y);
        EXPECT_EQ(edgeInk, 0) << "glyph '" << c << "'";
    }
}

INSTANTIATE_TEST_SUITE_P(Fonts, FontFit, ::testing::Values(MenuFontStyle, HudFontStyle),
                         [](const auto& test) { return test.index == 0 ? "Menu" : "Hud"; });

using PanelDraw = void (*)(cairo_t*, double, double);

TEST(Panels, TheDialogHidesTheMenuBehindIt) {
    Canvas canvas(512, 256);
    DrawDialogPanel(canvas.Cr(), 512, 256);
    cairo_surface_flush(canvas.Surface());
    // Inside the frame and its chamfered corners, every pixel is opaque.
    for (int y = 2 * 28; y < 2 * (256 - 28); y += 3)
        for (int x = 2 * 28; x < 2 * (512 - 28); x += 3)
            ASSERT_EQ(Alpha(canvas.Surface(), x, y), 255) << "at " << x / 2 << ", " << y / 2;
}

// The options, help and score panels reach past the screen's right edge: no frame closes them
// there, their body runs out opaque to the picture's last column.
TEST(Panels, SidePanelsRunOutToTheirRightEdge) {
    for (PanelDraw draw :
         {PanelDraw{DrawOptionsPanel}, PanelDraw{DrawHelpPanel}, PanelDraw{DrawScorePanel}}) {
        Canvas canvas(500, 400);
        draw(canvas.Cr(), 500, 400);
        cairo_surface_flush(canvas.Surface());
        const int last = 2 * 500 - 1;
        for (int y = 2 * 4; y < 2 * (400 - 4); ++y)
            ASSERT_EQ(Alpha(canvas.Surface(), last, y), 255) << "row " << y / 2;
    }
}

} // namespace
