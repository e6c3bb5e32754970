/*
 * Draws strings as cairo outlines in faces opened from fixed font files. UseFace puts a face and
 * size on the context, and Measure and TextPath work with whatever is set there, so it has to come
 * first. NeonText and PlainText call it themselves, turn a centre line into a baseline, then fill
 * the letters over a halo or a shadow.
 */
#include "Text.h"

#include <cairo-ft.h>
#include <cstdio>
#include <cstdlib>
#include <ft2build.h>
#include <mutex>
#include FT_FREETYPE_H

#include "Paint.h"

namespace datagen {

namespace {

const char* FontFile(Face face) {
    switch (face) {
    case Face::Title:
        return "/usr/share/fonts/opentype/bebas-neue/BebasNeue-Bold.otf";
    case Face::Heading:
        return "/usr/share/fonts/opentype/league-spartan/LeagueSpartan-Bold.otf";
    case Face::Body:
        return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    case Face::BodyBold:
        return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    case Face::MonoHeavy:
        return "/usr/share/fonts/truetype/jetbrains-mono/JetBrainsMono-ExtraBold.ttf";
    }
    return "";
}

// Opens a face on first use and keeps it for the rest of the run, since cairo goes on using the
// FT_Face behind it. The enum value is the index, so faces needs a slot for each Face. The lock
// spans lookup and loading, so two threads cannot open one face twice.
cairo_font_face_t* LoadFace(Face face) {
    static FT_Library library = [] {
        FT_Library lib = nullptr;
        FT_Init_FreeType(&lib);
        return lib;
    }();
    static cairo_font_face_t* faces[5] = {};
    static std::mutex guard;
    std::lock_guard<std::mutex> lock(guard);
    int slot = static_cast<int>(face);
    if (!faces[slot]) {
        FT_Face ft = nullptr;
        if (FT_New_Face(library, FontFile(face), 0, &ft) != 0) {
            std::fprintf(stderr, "datagen: font %s is missing\n", FontFile(face));
            std::exit(1);
        }
        faces[slot] = cairo_ft_font_face_create_for_ft_face(ft, 0);
    }
    return faces[slot];
}

double CapCentre(cairo_t* cr) {
    cairo_text_extents_t e;
    cairo_text_extents(cr, "H", &e);
    return e.y_bearing / 2; // negative: half the capital height above the baseline
}

} // namespace

void UseFace(cairo_t* cr, Face face, double size) {
    cairo_set_font_face(cr, LoadFace(face));
    cairo_set_font_size(cr, size);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    // Without hinting, advances grow in proportion to size; the single division in FitSize relies
    // on that.
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

TextBox Measure(cairo_t* cr, const std::string& text) {
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    cairo_font_extents_t f;
    cairo_font_extents(cr, &f);
    return {e.x_advance, f.ascent, f.descent};
}

// Text 200 wide at size 40 with 150 allowed gives 30; text that fits keeps its size. The context
// is left at the returned size.
double FitSize(cairo_t* cr, Face face, double size, const std::string& text, double width) {
    UseFace(cr, face, size);
    double w = Measure(cr, text).width;
    if (w > width)
        size *= width / w;
    UseFace(cr, face, size);
    return size;
}

void TextPath(cairo_t* cr, const std::string& text, double x, double y, Align align) {
    double w = Measure(cr, text).width;
    if (align == Align::Centre)
        x -= w / 2;
    else if (align == Align::Right)
        x -= w;
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, text.c_str());
}

void NeonText(cairo_t* cr, Face face, double size, const std::string& text, double x, double cy,
              Align align, Rgb glow, Rgb body, double glowAlpha) {
    UseFace(cr, face, size);
    // CapCentre is negative, so this moves down: capitals 28 high centred on cy 100 stand on 114.
    double baseline = cy - CapCentre(cr);
    auto shape = [&](cairo_t* m) {
        UseFace(m, face, size);
        TextPath(m, text, x, baseline, align);
        cairo_fill(m);
    };
    Glow(cr, size * 0.35, glow, glowAlpha, shape);
    Glow(cr, size * 0.12, glow, glowAlpha, shape);
    cairo_save(cr);
    TextPath(cr, text, x, baseline, align);
    // Past its last stop the gradient holds the end colour, so descenders get the plain body
    // colour.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, baseline - size * 0.7, 0, baseline);
    AddStop(p, 0, Lighter(body, 0.75));
    AddStop(p, 1, body);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

void PlainText(cairo_t* cr, Face face, double size, const std::string& text, double x, double cy,
               Align align, Rgb c, double alpha) {
    UseFace(cr, face, size);
    double baseline = cy - CapCentre(cr);
    cairo_save(cr);
    // The shadow goes first so the letters cover it; its offset scales with size: 20 gives 1 right
    // and 1.4 down.
    SetColour(cr, Rgb{0, 0, 0}, 0.55 * alpha);
    TextPath(cr, text, x + size * 0.05, baseline + size * 0.07, align);
    cairo_fill(cr);
    SetColour(cr, c, alpha);
    TextPath(cr, text, x, baseline, align);
    cairo_fill(cr);
    cairo_restore(cr);
}

} // namespace datagen
