/*
 * Reads the fixed header into metrics and returns them with a view of the atlas behind it. The
 * view copies nothing, so the caller's bytes must outlive the result. Numbers are put together
 * byte by byte, whatever the machine's byte order.
 */
#include "engine/FontFile.h"

#include "engine/DataFormats.h"

#include <bit>
#include <cstring>

namespace engine {
namespace {

std::uint32_t LittleEndian32(const std::uint8_t* p) {
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
           std::uint32_t{p[3]} << 24;
}

int LittleEndian16(const std::uint8_t* p) {
    return p[0] | p[1] << 8;
}

float LittleEndianFloat(const std::uint8_t* p) {
    return std::bit_cast<float>(LittleEndian32(p));
}

} // namespace

std::optional<FontFile> ParseFontFile(std::span<const std::uint8_t> b) {
    if (b.size() < formats::FontHeaderSize || std::memcmp(b.data(), formats::FontMagic, 4) != 0)
        return std::nullopt;
    FontMetrics m{LittleEndian16(&b[4]),     LittleEndian16(&b[6]),    b[8], b[9], b[10],
                  LittleEndianFloat(&b[12]), LittleEndianFloat(&b[16])};
    const std::size_t atlasSize = LittleEndian32(&b[20]);
    // The negated comparisons also refuse NaN. The subtraction cannot wrap, as the size was tested
    // against the header above.
    if (m.cellWidth <= 0 || m.cellHeight <= 0 || m.glyphCount == 0 || m.columns == 0 ||
        !(m.advance > 0) || !(m.height > 0) || atlasSize > b.size() - formats::FontHeaderSize)
        return std::nullopt;
    return FontFile{m, b.subspan(formats::FontHeaderSize, atlasSize)};
}

} // namespace engine
