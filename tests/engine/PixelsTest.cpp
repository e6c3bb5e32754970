// How a quad's pixels combine with what lies behind them, pixel by pixel, at many row lengths
// (rows are laid four pixels at a time where the machine can, one at a time at their ends).
#include "engine/QuadPixels.h"
#include "engine/Surface.h"

#include <gtest/gtest.h>
#include <random>

namespace {

std::uint32_t Channel(std::uint32_t pixel, int shift) {
    return pixel >> shift & 0xff;
}

// SDL's blending: the colour multiplies the picture, alpha premultiplies it, products are
// divided by 255 and truncated.
std::uint32_t Expected(std::uint32_t source, std::uint32_t target, const engine::QuadLook& look) {
    const SDL_Color c = look.colour;
    const std::uint32_t alpha = Channel(source, 24) * c.a / 255;
    std::uint32_t out = look.additive ? target & 0xff000000
                                      : (alpha + Channel(target, 24) * (255 - alpha) / 255) << 24;
    const std::uint32_t colour[3] = {c.r, c.g, c.b};
    for (int i = 0; i < 3; ++i) {
        const int shift = 16 - 8 * i;
        const std::uint32_t s = Channel(source, shift) * colour[i] / 255 * alpha / 255;
        const std::uint32_t d = Channel(target, shift);
        const std::uint32_t value =
            look.additive ? std::min(s + d, 255u) : s + d * (255 - alpha) / 255;
        out |= value << shift;
    }
    return out;
}

} // namespace

TEST(QuadPixels, BlendAndAddAsSdlDoesAtAnyRowLength) {
    const engine::QuadLook looks[] = {
        {{255, 255, 255, 255}, false, true}, // copied
        {{255, 255, 255, 255}, false, false}, {{200, 90, 255, 140}, false, false},
        {{255, 255, 255, 255}, true, false},  {{30, 160, 250, 255}, true, false},
    };
    std::mt19937 random(11);
    for (const engine::QuadLook& look : looks) {
        for (const int width : {1, 2, 3, 4, 5, 7, 8, 9, 16, 33}) {
            const engine::SurfacePtr source = engine::MakeSurface(width + 2, 3);
            const engine::SurfacePtr target = engine::MakeSurface(width + 3, 4);
            auto* in = static_cast<std::uint32_t*>(source->pixels);
            auto* out = static_cast<std::uint32_t*>(target->pixels);
            for (int i = 0; i < source->w * source->h; ++i) {
                // Runs of see-through and of opaque pixels, which are laid four at a time
                // without blending, between runs of any alpha.
                const int run = i / 8 % 3;
                in[i] = random();
                if (look.opaque || run == 1)
                    in[i] |= 0xff000000;
                else if (run == 2)
                    in[i] &= 0x00ffffff;
            }
            for (int i = 0; i < target->w * target->h; ++i)
                out[i] = random();
            const std::vector<std::uint32_t> before(out, out + target->w * target->h);
            engine::LayPixels(*source, SDL_Rect{1, 1, width, 2}, *target, SDL_Point{2, 1}, look);
            for (int y = 0; y < target->h; ++y)
                for (int x = 0; x < target->w; ++x) {
                    const int at = y * target->w + x;
                    const bool inside = x >= 2 && x < 2 + width && y >= 1 && y < 3;
                    const std::uint32_t expected =
                        inside ? Expected(in[y * source->w + x - 1], before[at], look) : before[at];
                    ASSERT_EQ(out[at], expected)
                        << "width " << width << " at " << x << "," << y << " colour "
                        << int{look.colour.r} << " additive " << look.additive;
                }
        }
    }
}
