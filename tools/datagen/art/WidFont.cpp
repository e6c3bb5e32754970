#include "WidFont.h"

#include "Canvas.h"
#include "engine/DataFormats.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace datagen {

namespace {

void Put16(std::vector<std::uint8_t>& out, unsigned v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xff));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void PutFloat(std::vector<std::uint8_t>& out, float f) {
    std::uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    Put32(out, bits);
}

cairo_text_extents_t Extents(cairo_t* cr, const char* text) {
    cairo_text_extents_t e;
    cairo_text_extents(cr, text, &e);
    return e;
}

// Horizontal scale of one glyph: letters and digits fill the ink width, widened or narrowed
// from the face's own proportions by a bounded amount so their strokes keep one weight;
// narrow glyphs (i, l, punctuation) keep their shape and stay narrow.
double GlyphStretch(double naturalInk, double targetInk, double stretch, bool fills) {
    const double ink = naturalInk * stretch;
    if (ink > targetInk)
        return stretch * targetInk / ink;
    if (fills && ink > 0.55 * targetInk)
        return stretch * std::min(targetInk / ink, 1.15);
    return stretch;
}

bool FillsCell(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

} // namespace

std::vector<std::uint8_t> WidFont(const WidFontStyle& style) {
    const int cellW = static_cast<int>(std::lround(style.advance * AtlasPixelsPerCursorUnit));
    const int cellH = static_cast<int>(std::lround(style.height * AtlasPixelsPerCursorUnit));
    const int rows = (WidGlyphCount + WidColumns - 1) / WidColumns;
    Canvas atlas = Canvas::Pixels(cellW * WidColumns, cellH * rows);
    cairo_t* cr = atlas.Cr();

    // The capitals' height fixes the size; the width of an "N" fixes the face's stretch.
    UseFace(cr, style.face, 100);
    const double em = 100 * style.capHeight * cellH / -Extents(cr, "H").y_bearing;
    UseFace(cr, style.face, em);
    const double targetInk = style.inkWidth * cellW;
    const double stretch = targetInk / Extents(cr, "N").width;
    const double baseline = (style.capTop + style.capHeight) * cellH;

    // Glyphs keep clear of their cell's edges: the engine scales the atlas whole, so ink on an
    // edge would bleed into the neighbouring cell.
    const double margin = 2.5;
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    for (int i = 0; i < WidGlyphCount; ++i) {
        const char text[2] = {static_cast<char>(WidFirstChar + i), 0};
        cairo_matrix_t unit;
        cairo_matrix_init_scale(&unit, em, em);
        cairo_set_font_matrix(cr, &unit);
        const cairo_text_extents_t e = Extents(cr, text);
        const double sx = GlyphStretch(e.width, targetInk, stretch, FillsCell(text[0]));
        // Tall glyphs (brackets, bars) and deep descenders shrink about the baseline to fit.
        const double above = -e.y_bearing, below = e.y_bearing + e.height;
        double sy = 1;
        if (above > baseline - margin)
            sy = std::min(sy, (baseline - margin) / above);
        if (below > cellH - margin - baseline)
            sy = std::min(sy, (cellH - margin - baseline) / below);
        cairo_matrix_t fitted;
        cairo_matrix_init_scale(&fitted, em * sx, em * sy);
        cairo_set_font_matrix(cr, &fitted);
        const double x0 = (i % WidColumns) * cellW, y0 = (i / WidColumns) * cellH;
        cairo_save(cr);
        cairo_rectangle(cr, x0 + 1, y0 + 1, cellW - 2, cellH - 2);
        cairo_clip(cr);
        // Ink centred in the cell.
        cairo_move_to(cr, x0 + (cellW - e.width * sx) / 2 - e.x_bearing * sx, y0 + baseline);
        cairo_show_text(cr, text);
        cairo_restore(cr);
    }
    std::vector<std::uint8_t> png = atlas.Png();

    std::vector<std::uint8_t> out(engine::formats::FontMagic, engine::formats::FontMagic + 4);
    Put16(out, static_cast<unsigned>(cellW));
    Put16(out, static_cast<unsigned>(cellH));
    out.push_back(WidFirstChar);
    out.push_back(WidGlyphCount);
    out.push_back(WidColumns);
    out.push_back(0);
    PutFloat(out, static_cast<float>(style.advance));
    PutFloat(out, static_cast<float>(style.height));
    Put32(out, static_cast<std::uint32_t>(png.size()));
    out.insert(out.end(), png.begin(), png.end());
    return out;
}

} // namespace datagen
