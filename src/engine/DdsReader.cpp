/*
 * Decodes a 32-bit uncompressed DDS picture into a surface in two stages. ReadDdsLayout does all
 * the checking of header and data size, and DecodeDds relies on it to walk the pixels without
 * bounds checks of its own.
 */
#include "engine/DdsReader.h"

#include "engine/ImageHeader.h"

#include <bit>
#include <cstring>

namespace engine {
namespace {

constexpr std::size_t HeaderSize = 128; // "DDS " and the 124-byte header
constexpr std::uint32_t PixelFormatAlpha = 0x1;
constexpr std::uint32_t PixelFormatRgb = 0x40;

std::uint32_t LittleEndian32(const std::uint8_t* p) {
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
           std::uint32_t{p[3]} << 24;
}

// The channel under mask, scaled to 0 ... 255.
std::uint32_t Channel(std::uint32_t pixel, std::uint32_t mask) {
    // The mask must not be 0, which would give a shift of 32 and a division by 0; callers rule
    // that out. For mask 0xf800 the shift is 11 and the maximum 31, so a stored 16 becomes 16 *
    // 255 / 31 = 131.
    const int shift = std::countr_zero(mask);
    const std::uint32_t maximum = mask >> shift;
    return ((pixel & mask) >> shift) * 255u / maximum;
}

} // namespace

std::optional<DdsLayout> ReadDdsLayout(std::span<const std::uint8_t> b) {
    // The length test comes first, as the fixed offsets read below all lie within these 128 bytes.
    if (b.size() < HeaderSize || std::memcmp(b.data(), "DDS ", 4) != 0 ||
        LittleEndian32(&b[4]) != 124 || LittleEndian32(&b[76]) != 32)
        return std::nullopt;
    const std::uint32_t height = LittleEndian32(&b[12]);
    const std::uint32_t width = LittleEndian32(&b[16]);
    const std::uint32_t flags = LittleEndian32(&b[80]);
    const std::uint32_t bits = LittleEndian32(&b[88]);
    // The side limits are tested while the values are unsigned, before they are cast to int.
    if (!(flags & PixelFormatRgb) || bits != 32 || width == 0 || height == 0 ||
        width > MaxPictureSide || height > MaxPictureSide)
        return std::nullopt;
    // Without the alpha flag the mask is set to 0 whatever the header holds, and the picture
    // decodes as opaque.
    DdsLayout layout{
        static_cast<int>(width), static_cast<int>(height),
        LittleEndian32(&b[92]),  LittleEndian32(&b[96]),
        LittleEndian32(&b[100]), (flags & PixelFormatAlpha) ? LittleEndian32(&b[104]) : 0u};
    if (layout.redMask == 0 || layout.greenMask == 0 || layout.blueMask == 0)
        return std::nullopt;
    // Bytes beyond the first level are allowed: a 64 x 64 picture needs at least 128 + 16384
    // bytes.
    if (b.size() < HeaderSize + std::size_t{width} * height * 4)
        return std::nullopt;
    return layout;
}

SurfacePtr DecodeDds(std::span<const std::uint8_t> b) {
    const auto layout = ReadDdsLayout(b);
    if (!layout)
        return nullptr;
    SurfacePtr surface = MakeSurface(layout->width, layout->height);
    if (!surface)
        return nullptr;
    const std::uint8_t* source = b.data() + HeaderSize;
    for (int y = 0; y < layout->height; ++y) {
        // Rows are found by pitch, since a surface may pad them beyond width * 4; the source has
        // no padding and simply runs on.
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                                     y * surface->pitch);
        for (int x = 0; x < layout->width; ++x, source += 4) {
            const std::uint32_t p = LittleEndian32(source);
            const std::uint32_t a = layout->alphaMask ? Channel(p, layout->alphaMask) : 255u;
            row[x] = a << 24 | Channel(p, layout->redMask) << 16 |
                     Channel(p, layout->greenMask) << 8 | Channel(p, layout->blueMask);
        }
    }
    return surface;
}

} // namespace engine
