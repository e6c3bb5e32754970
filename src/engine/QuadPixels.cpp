#include "engine/QuadPixels.h"

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {
namespace {

// Channels are 0 ... 255. Products are divided by 255 and truncated, as SDL's own blitters do,
// so frames look as they did when SDL drew them. Exact for x up to 255 x 255.
constexpr std::uint32_t Div255(std::uint32_t x) {
    return (x + 1 + (x >> 8)) >> 8;
}

// The colour as a pixel: each channel multiplies the same channel of the picture.
std::uint32_t ColourPixel(const SDL_Color& c) {
    return std::uint32_t{c.a} << 24 | std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | c.b;
}

std::uint32_t Channel(std::uint32_t pixel, int shift) {
    return pixel >> shift & 0xff;
}

// One pixel at a time: the ends of rows, and every pixel where there is no vector unit.
// The source channels, multiplied by the colour and then (but for alpha) by their alpha.
struct Premultiplied {
    std::uint32_t alpha, channels[3]; // red, green, blue

    Premultiplied(std::uint32_t pixel, std::uint32_t colour)
        : alpha(Div255(Channel(pixel, 24) * Channel(colour, 24))) {
        for (int i = 0; i < 3; ++i) {
            const int shift = 16 - 8 * i;
            channels[i] = Div255(Div255(Channel(pixel, shift) * Channel(colour, shift)) * alpha);
        }
    }
};

std::uint32_t BlendPixel(std::uint32_t source, std::uint32_t target, std::uint32_t colour) {
    const Premultiplied s(source, colour);
    const std::uint32_t keep = 255 - s.alpha;
    std::uint32_t out = (s.alpha + Div255(Channel(target, 24) * keep)) << 24;
    for (int i = 0; i < 3; ++i) {
        const int shift = 16 - 8 * i;
        out |= (s.channels[i] + Div255(Channel(target, shift) * keep)) << shift;
    }
    return out;
}

std::uint32_t AddPixel(std::uint32_t source, std::uint32_t target, std::uint32_t colour) {
    const Premultiplied s(source, colour);
    std::uint32_t out = target & 0xff000000;
    for (int i = 0; i < 3; ++i) {
        const int shift = 16 - 8 * i;
        const std::uint32_t sum = s.channels[i] + Channel(target, shift);
        out |= (sum > 255 ? 255 : sum) << shift;
    }
    return out;
}

#if defined(__SSE2__)
// Four pixels at a time, two to a register as 16-bit lanes: blue, green, red, alpha.
class FourPixels {
  public:
    explicit FourPixels(std::uint32_t colour)
        : colour_(_mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(colour)), Zero())) {}

    __m128i Blend(__m128i source, __m128i target) const {
        __m128i alphaLow, alphaHigh;
        const __m128i low = Premultiply(_mm_unpacklo_epi8(source, Zero()), alphaLow);
        const __m128i high = Premultiply(_mm_unpackhi_epi8(source, Zero()), alphaHigh);
        const __m128i full = _mm_set1_epi16(255);
        return _mm_packus_epi16(
            _mm_add_epi16(low, Div(_mm_mullo_epi16(_mm_unpacklo_epi8(target, Zero()),
                                                   _mm_sub_epi16(full, alphaLow)))),
            _mm_add_epi16(high, Div(_mm_mullo_epi16(_mm_unpackhi_epi8(target, Zero()),
                                                    _mm_sub_epi16(full, alphaHigh)))));
    }

    // The target keeps its alpha; colours add up to at most 255.
    __m128i Add(__m128i source, __m128i target) const {
        __m128i alpha;
        const __m128i added =
            _mm_packus_epi16(Premultiply(_mm_unpacklo_epi8(source, Zero()), alpha),
                             Premultiply(_mm_unpackhi_epi8(source, Zero()), alpha));
        return _mm_adds_epu8(target, _mm_and_si128(added, _mm_set1_epi32(0x00ffffff)));
    }

    // Nothing to draw where the source is wholly see-through.
    static bool Clear(__m128i source) { return AllAlpha(source, Zero()); }
    // With no colour over it, a wholly opaque source is what is drawn.
    static bool Solid(__m128i source) { return AllAlpha(source, AlphaMask()); }

  private:
    static __m128i Zero() { return _mm_setzero_si128(); }
    static __m128i AlphaMask() { return _mm_set1_epi32(static_cast<int>(0xff000000)); }

    static bool AllAlpha(__m128i source, __m128i alpha) {
        return _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(source, AlphaMask()), alpha)) ==
               0xffff;
    }

    static __m128i Div(__m128i x) {
        return _mm_srli_epi16(
            _mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
    }

    // As Premultiplied, for two pixels; alpha receives each pixel's alpha in all its lanes.
    __m128i Premultiply(__m128i source, __m128i& alpha) const {
        const __m128i coloured = Div(_mm_mullo_epi16(source, colour_));
        alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(coloured, 0xff), 0xff);
        // The alpha lanes are multiplied by 255, which keeps them as they are.
        const __m128i alphaLanes = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
        const __m128i by = _mm_or_si128(
            _mm_andnot_si128(_mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0), alpha), alphaLanes);
        return Div(_mm_mullo_epi16(coloured, by));
    }

    __m128i colour_;
};

__m128i Load(const std::uint32_t* pixels) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels));
}

void Store(std::uint32_t* pixels, __m128i value) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels), value);
}
#endif

void BlendRow(const std::uint32_t* from, std::uint32_t* to, int count, std::uint32_t colour) {
    int x = 0;
#if defined(__SSE2__)
    const FourPixels four(colour);
    const bool plain = colour == 0xffffffff;
    for (; x + 4 <= count; x += 4) {
        const __m128i source = Load(from + x);
        if (plain && FourPixels::Solid(source))
            Store(to + x, source);
        else if (!FourPixels::Clear(source))
            Store(to + x, four.Blend(source, Load(to + x)));
    }
#endif
    for (; x < count; ++x)
        to[x] = BlendPixel(from[x], to[x], colour);
}

void AddRow(const std::uint32_t* from, std::uint32_t* to, int count, std::uint32_t colour) {
    int x = 0;
#if defined(__SSE2__)
    const FourPixels four(colour);
    for (; x + 4 <= count; x += 4) {
        const __m128i source = Load(from + x);
        if (!FourPixels::Clear(source))
            Store(to + x, four.Add(source, Load(to + x)));
    }
#endif
    for (; x < count; ++x)
        to[x] = AddPixel(from[x], to[x], colour);
}

std::uint32_t* PixelAt(const SDL_Surface& surface, int x, int y) {
    return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface.pixels) +
                                            std::ptrdiff_t{y} * surface.pitch) +
           x;
}

} // namespace

void LayPixels(const SDL_Surface& source, const SDL_Rect& from, SDL_Surface& target, SDL_Point to,
               const QuadLook& look) {
    const std::uint32_t colour = ColourPixel(look.colour);
    const bool copy = look.opaque && !look.additive && colour == 0xffffffff;
    for (int row = 0; row < from.h; ++row) {
        const std::uint32_t* in = PixelAt(source, from.x, from.y + row);
        std::uint32_t* out = PixelAt(target, to.x, to.y + row);
        if (copy)
            std::memcpy(out, in, static_cast<std::size_t>(from.w) * sizeof(std::uint32_t));
        else if (look.additive)
            AddRow(in, out, from.w, colour);
        else
            BlendRow(in, out, from.w, colour);
    }
}

} // namespace engine
