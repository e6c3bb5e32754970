// File formats of our own that the engine reads and tools/datagen writes. All integers are
// little-endian.
//
// Mesh file ("data/sprite.x"): ASCII text, two lines:
//     brellomantikor-mesh 1
//     square <side>
// <side> is the edge of the square in world units at scale 1 (1.6 for the game's sprite).
// The square faces the camera and is centred on its origin; textures span it whole.
//
// Font file (".wid"): a monospaced bitmap font.
//     offset  size  field
//     0       4     magic "WID1"
//     4       2     cellWidth   pixels of one glyph cell in the atlas
//     6       2     cellHeight
//     8       1     firstChar   code of the first glyph (32)
//     9       1     glyphCount  number of glyphs (95: printable ASCII)
//     10      1     columns     glyph cells per atlas row
//     11      1     reserved    0
//     12      4     advance     float: cursor units one character takes at scale 1, spacing 0
//     16      4     height      float: cursor units of the line at scale 1
//     20      4     pngSize     bytes of the atlas that follows
//     24      ...   atlas       PNG, white glyphs on transparent; glyph i in cell
//                               (i % columns, i / columns); a cell is drawn advance x height
//                               (times the print scale) with its left edge at the pen position
//                               and its vertical centre on the print's y.
// A print advances by advance x scale.x + 1.33 x spacing per character; characters outside
// the font advance without drawing.
//
// Particle picture (".dds"): an uncompressed DirectDraw Surface, 32 bits per pixel with alpha
// (header flags DDPF_RGB | DDPF_ALPHAPIXELS, masks R 0x00ff0000, G 0x0000ff00, B 0x000000ff,
// A 0xff000000), one mip level.
#pragma once

#include <cstdint>

namespace engine::formats {

inline constexpr char MeshMagic[] = "brellomantikor-mesh 1";
// The side of the game's one sprite mesh ("data/sprite.x"), as written there and as a number.
inline constexpr char SpriteMeshSideText[] = "1.6";
inline constexpr float SpriteMeshSide = 1.6f;
inline constexpr char FontMagic[4] = {'W', 'I', 'D', '1'};
inline constexpr int FontHeaderSize = 24;

} // namespace engine::formats
