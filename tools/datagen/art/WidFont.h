// The ".wid" bitmap fonts: a glyph atlas of printable ASCII with its metrics (format in
// engine/DataFormats.h).
#pragma once

#include "Text.h"
#include "engine/Coordinates.h"

#include <cstdint>
#include <vector>

namespace datagen {

// The engine stretches each glyph cell over advance x height cursor units and prints cells
// side by side, so the letters are fitted to fill their cells: small letters in big cells would
// read as spaced-out capitals rather than words.
struct WidFontStyle {
    Face face;
    double advance;   // cursor units per character at print scale 1
    double height;    // cursor units of a line at print scale 1
    double capHeight; // height of the capitals, as a fraction of the cell height
    double capTop;    // room above the capitals, as a fraction of the cell height
    double inkWidth;  // width that full-width letters fill, as a fraction of the cell width
};

inline constexpr WidFontStyle MenuFontStyle{Face::MonoHeavy, 0.73, 1.3, 0.68, 0.06, 0.90};
inline constexpr WidFontStyle HudFontStyle{Face::MonoHeavy, 1.13, 1.5, 0.68, 0.16, 0.88};

// Atlases are drawn at twice the layout's pixels.
inline constexpr double AtlasPixelsPerCursorUnit = 2.0 * coords::LayoutPixelsPerCursorUnit;
inline constexpr int WidColumns = 16;
inline constexpr int WidFirstChar = 32;
inline constexpr int WidGlyphCount = 95;

std::vector<std::uint8_t> WidFont(const WidFontStyle& style);

} // namespace datagen
