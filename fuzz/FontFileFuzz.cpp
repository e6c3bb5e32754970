// The ".wid" font reader, and the atlas texture the engine makes of what it finds.
#include "FuzzSupport.h"
#include "engine/FontFile.h"
#include "engine/Texture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const auto font = engine::ParseFontFile(bytes);
    if (!font)
        return 0;
    // The atlas is a view into the input, not a copy, so both its ends are checked against the
    // buffer before anything reads through it. An atlas ending exactly at the last byte passes.
    Expect(font->atlas.data() >= data && font->atlas.data() + font->atlas.size() <= data + size,
           "the atlas lies inside the file");
    const auto& m = font->metrics;
    Expect(m.cellWidth > 0 && m.cellHeight > 0 && m.glyphCount > 0 && m.columns > 0 &&
               m.advance > 0 && m.height > 0,
           "a font's metrics are positive");
    // The texture itself is dropped at once; only its making is exercised.
    engine::Texture::FromBytes({font->atlas.begin(), font->atlas.end()}, 1, 0, "font.wid");
    return 0;
}
