#include "WidFont.h"

#include "Canvas.h"

#include <cmath>
#include <cstring>
#include <engine/DataFormats.h>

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

} // namespace

std::vector<std::uint8_t> WidFont(const WidFontStyle& style) {
    const int cellW = static_cast<int>(std::lround(style.advance * AtlasPixelsPerCursorUnit));
    const int cellH = static_cast<int>(std::lround(style.height * AtlasPixelsPerCursorUnit));
    const int rows = (WidGlyphCount + WidColumns - 1) / WidColumns;
    Canvas atlas = Canvas::Pixels(cellW * WidColumns, cellH * rows);
    cairo_t* cr = atlas.Cr();
    const double em = cellH * style.emFraction;
    UseFace(cr, style.face, em);
    cairo_matrix_t matrix;
    cairo_matrix_init_scale(&matrix, em * style.stretch, em);
    cairo_set_font_matrix(cr, &matrix);
    cairo_text_extents_t capital;
    cairo_text_extents(cr, "H", &capital);
    // Capitals sit centred on the cell's middle, where a print's y lies.
    const double baselineInCell = cellH / 2.0 - capital.y_bearing / 2;
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    for (int i = 0; i < WidGlyphCount; ++i) {
        char text[2] = {static_cast<char>(WidFirstChar + i), 0};
        cairo_text_extents_t e;
        cairo_text_extents(cr, text, &e);
        double x0 = (i % WidColumns) * cellW, y0 = (i / WidColumns) * cellH;
        cairo_save(cr);
        cairo_rectangle(cr, x0, y0, cellW, cellH);
        cairo_clip(cr);
        cairo_move_to(cr, x0 + (cellW - e.x_advance) / 2, y0 + baselineInCell);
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
