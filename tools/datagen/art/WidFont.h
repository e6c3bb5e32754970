// The ".wid" bitmap fonts: a glyph atlas of printable ASCII with its metrics (format in
// engine/DataFormats.h).
#pragma once

#include "Text.h"

#include <cstdint>
#include <vector>

namespace datagen {

struct WidFontStyle {
    Face face;
    double advance;    // cursor units per character at print scale 1
    double height;     // cursor units of a line at print scale 1
    double emFraction; // font size as a fraction of the cell height
    double stretch;    // horizontal stretch of the letters
};

inline constexpr WidFontStyle MenuFontStyle{Face::Mono, 0.73, 1.3, 0.8, 1.0};
inline constexpr WidFontStyle HudFontStyle{Face::MonoHeavy, 1.13, 1.5, 0.82, 1.3};

// One cursor unit is 25 layout pixels; atlases are drawn at twice that.
inline constexpr double AtlasPixelsPerCursorUnit = 50.0;
inline constexpr int WidColumns = 16;
inline constexpr int WidFirstChar = 32;
inline constexpr int WidGlyphCount = 95;

std::vector<std::uint8_t> WidFont(const WidFontStyle& style);

} // namespace datagen
