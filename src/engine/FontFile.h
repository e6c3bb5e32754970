// Reader of our ".wid" bitmap fonts (format in DataFormats.h).
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace engine {

struct FontMetrics {
    int cellWidth, cellHeight; // atlas pixels of one glyph cell
    int firstChar, glyphCount, columns;
    float advance; // cursor units one character takes at scale 1, spacing 0
    float height;  // cursor units of a line at scale 1
};

struct FontFile {
    FontMetrics metrics;
    std::span<const std::uint8_t> atlas; // the PNG, inside the bytes given to ParseFontFile
};

std::optional<FontFile> ParseFontFile(std::span<const std::uint8_t> bytes);

// Cursor units from one character's pen position to the next.
inline float FontAdvance(const FontMetrics& metrics, float scaleX, float spacing) {
    return metrics.advance * scaleX + 1.33f * spacing;
}

} // namespace engine
