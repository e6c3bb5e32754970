/*
 * Draws the bricks, their overlays and the side walls with cairo, and lists them in three packs.
 * DrawBrick lays the same glass body for each kind, in that kind's colour, and puts the kind's
 * marks on top; fixed bricks and walls take their colours from a theme instead. A pack entry pairs
 * an index and a size with a drawing function, and nothing is painted until that function is
 * called. Many offsets are fixed pixels, so the drawings suit the sizes given in the packs.
 */
#include "BrickArt.h"

#include "Paint.h"

#include <cmath>

namespace datagen {

namespace {

struct BrickLook {
    Rgb body;
    int pips; // hits the brick takes
};

// Kinds 8 and 9 share a body colour, and DrawBrick tells them apart by the cage. Kind 9 and any
// number not listed take the default. Only kinds 4, 5 and 6 have their pips drawn.
BrickLook LookOf(int kind) {
    switch (kind) {
    case 1:
        return {Hex(0x1fb8ff), 1};
    case 2:
        return {Hex(0x52d926), 1};
    case 3:
        return {Hex(0xffa51f), 1};
    case 4:
        return {Hex(0x6a5cff), 2};
    case 5:
        return {Hex(0xe93cc0), 3};
    case 6:
        return {Hex(0x8c9ab8), 4};
    case 7:
        return {Hex(0xff7a1f), 1};
    case 8:
        return {Hex(0xff3c5a), 1};
    default:
        return {Hex(0xff3c5a), 2};
    }
}

// Leaves a path for the caller to fill, clip or stroke. DrawGlint repeats these numbers, so change
// both together.
void BrickShape(cairo_t* cr, double w, double h) {
    RoundedRect(cr, 1.5, 1.5, w - 3, h - 3, 5);
}

void GlassBody(cairo_t* cr, double w, double h, Rgb c) {
    BevelPlate(
        cr, [&](cairo_t* x) { BrickShape(x, w, h); }, 1.5, h - 1.5, Darker(c, 0.1), Darker(c, 0.6));
    // Glossy upper half.
    cairo_save(cr);
    RoundedRect(cr, 4, 3.5, w - 8, h * 0.38, 3.5);
    cairo_pattern_t* gloss = cairo_pattern_create_linear(0, 3.5, 0, 3.5 + h * 0.38);
    AddStop(gloss, 0, Rgb{1, 1, 1}, 0.5);
    AddStop(gloss, 1, Rgb{1, 1, 1}, 0.05);
    cairo_set_source(cr, gloss);
    cairo_fill(cr);
    cairo_pattern_destroy(gloss);
    cairo_restore(cr);
    // Neon inner edge.
    RoundedRect(cr, 3.5, 3.5, w - 7, h - 7, 3.5);
    SetColour(cr, Lighter(c, 0.55), 0.55);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

void Pips(cairo_t* cr, double w, double h, int count, double glow) {
    const double spacing = 7;
    // Centres the row: for count 3 and w = 40, x0 is 20 - 7 = 13 and the dots sit at 13, 20 and
    // 27.
    double x0 = w / 2 - spacing * (count - 1) / 2;
    for (int i = 0; i < count; ++i) {
        double x = x0 + i * spacing, y = h * 0.66;
        RadialGlow(cr, x, y, 5, Rgb{1, 1, 1}, 0.35 + 0.4 * glow);
        cairo_arc(cr, x, y, 2.1, 0, 2 * M_PI);
        SetColour(cr, Rgb{1, 1, 1}, 0.95);
        // Keeps the circle in the path, so the dark outline can use it again.
        cairo_fill_preserve(cr);
        SetColour(cr, Rgb{0, 0, 0}, 0.4);
        cairo_set_line_width(cr, 0.6);
        cairo_stroke(cr);
    }
}

void Rivets(cairo_t* cr, double w, double h, Rgb c) {
    for (double x : {5.5, w - 5.5})
        for (double y : {5.5, h - 5.5}) {
            cairo_arc(cr, x, y, 1.7, 0, 2 * M_PI);
            // The inner circle sits half a pixel up and left of the centre, which makes the rivet
            // look lit from that side. The gradient is in picture coordinates, so each rivet needs
            // its own.
            cairo_pattern_t* p = cairo_pattern_create_radial(x - 0.5, y - 0.5, 0.2, x, y, 1.7);
            AddStop(p, 0, Lighter(c, 0.8));
            AddStop(p, 1, Darker(c, 0.5));
            cairo_set_source(cr, p);
            cairo_fill(cr);
            cairo_pattern_destroy(p);
        }
}

void DoubleArrow(cairo_t* cr, double w, double h, double shift, double alpha) {
    double cy = h * 0.55;
    cairo_save(cr);
    SetColour(cr, Rgb{1, 1, 1}, alpha);
    for (double d : {-1.0, 1.0}) {
        // With w = 40 the tips lie at 7 and 33 for a shift of 0, and at 4 and 36 for a shift of 3.
        double tip = w / 2 + d * (13 + shift);
        cairo_move_to(cr, tip, cy);
        cairo_line_to(cr, tip - d * 6, cy - 5);
        cairo_line_to(cr, tip - d * 6, cy + 5);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
    // The bar grows with the shift, so no gap opens: it reaches 8 + shift from the middle, one
    // pixel into the heads, whose bases lie at 7 + shift.
    cairo_rectangle(cr, w / 2 - 8 - shift, cy - 1.2, 16 + 2 * shift, 2.4);
    cairo_fill(cr);
    cairo_restore(cr);
}

void Burst(cairo_t* cr, double w, double h, double glow) {
    RadialGlow(cr, w / 2, h / 2, 13, Hex(0xffe07a), 0.5 + 0.3 * glow);
    SetColour(cr, Hex(0xfff3c0), 0.95);
    Star(cr, w / 2, h / 2 + 1, 8, 9, 3.2, M_PI / 8);
    cairo_fill(cr);
    cairo_arc(cr, w / 2, h / 2 + 1, 2.3, 0, 2 * M_PI);
    SetColour(cr, Hex(0xff3c5a));
    cairo_fill(cr);
}

void Cage(cairo_t* cr, double w, double h) {
    cairo_save(cr);
    BrickShape(cr, w, h);
    cairo_clip(cr);
    // For w = 40 the bars stand at 8, 16, 24 and 32.
    for (double x = 8; x < w - 4; x += 8) {
        cairo_rectangle(cr, x - 1.3, 0, 2.6, h);
        cairo_pattern_t* bar = cairo_pattern_create_linear(x - 1.3, 0, x + 1.3, 0);
        AddStop(bar, 0, Hex(0x5a6680));
        AddStop(bar, 0.4, Hex(0xe8eef8));
        AddStop(bar, 1, Hex(0x404a60));
        cairo_set_source(cr, bar);
        cairo_fill(cr);
        cairo_pattern_destroy(bar);
    }
    // The clip has to go before the frame is stroked, or it would cut off the outer half of the
    // line.
    cairo_restore(cr);
    BrickShape(cr, w, h);
    SetColour(cr, Hex(0xc8d2e6));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    Rivets(cr, w, h, Hex(0xc8d2e6));
}

} // namespace

void DrawBrick(cairo_t* cr, double w, double h, int kind, int frame) {
    BrickLook look = LookOf(kind);
    double glow = frame / 2.0; // 0, 0.5, 1 over the animation
    GlassBody(cr, w, h, look.body);
    switch (kind) {
    case 4: {
        RadialGlow(cr, w / 2, h * 0.42, 9 + 6 * glow, Hex(0xc8c0ff), 0.2 + 0.6 * glow);
        Pips(cr, w, h, look.pips, glow);
        break;
    }
    case 5: {
        double cy = h * 0.4;
        RadialGlow(cr, w / 2, cy, 9 + 3 * glow, Hex(0xffd0f2), 0.4 + 0.4 * glow);
        SetColour(cr, Rgb{1, 1, 1}, 0.9);
        Star(cr, w / 2, cy, 4, 5.5 + glow, 1.6, frame * M_PI / 8);
        cairo_fill(cr);
        Pips(cr, w, h, look.pips, glow);
        break;
    }
    case 6:
        Rivets(cr, w, h, Hex(0xdfe6f3));
        Pips(cr, w, h, look.pips, 0.6);
        break;
    case 7:
        // Over frames 0 to 2 the arrows move out by 3 pixels and go from 0.75 to 0.95 opaque.
        DoubleArrow(cr, w, h, 1.5 * frame, 0.75 + 0.1 * frame);
        break;
    case 8:
        Burst(cr, w, h, 0.5);
        break;
    case 9:
        Burst(cr, w, h, 0.2);
        Cage(cr, w, h);
        break;
    // Kinds 1, 2 and 3 get no marks and are told apart by colour alone.
    default:
        break;
    }
}

// theme indexes Themes directly, so it has to be a valid index; the pack passes 0 to 2.
void DrawFixedBrick(cairo_t* cr, double w, double h, int theme) {
    const Theme& t = Themes[theme];
    auto shape = [&](cairo_t* c) { RoundedRect(c, 1, 1, w - 2, h - 2, 3); };
    BevelPlate(cr, shape, 1, h - 1, t.metal, Darker(t.metal, 0.7));
    // Hazard stripes across a recessed centre.
    cairo_save(cr);
    cairo_rectangle(cr, 7, 8, w - 14, h - 16);
    // Clips to the recess but keeps its path, so the fill below paints the same rectangle.
    cairo_clip_preserve(cr);
    SetColour(cr, t.deep);
    cairo_fill(cr);
    // The stripes lean to the right, so they start left of the picture. With h = 30 the first one
    // crosses the recess's top edge, y = 8, from x = 2 to 6, just outside the recess that starts
    // at 7, so no corner stays bare.
    for (double x = -20; x < w; x += 8) {
        cairo_move_to(cr, x, h);
        cairo_line_to(cr, x + 4, h);
        cairo_line_to(cr, x + 4 + h, 0);
        cairo_line_to(cr, x + h, 0);
        cairo_close_path(cr);
        SetColour(cr, t.accent, 0.55);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    // Laid again after the restore, so the clip does not cut the outline to its inner half.
    cairo_rectangle(cr, 7, 8, w - 14, h - 16);
    SetColour(cr, Rgb{0, 0, 0}, 0.6);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    Rivets(cr, w, h, Lighter(t.metal, 0.5));
}

namespace {

void DrawGlint(cairo_t* cr, double w, double h) {
    cairo_save(cr);
    RoundedRect(cr, 1.5, 1.5, w - 3, h - 3, 5);
    cairo_clip(cr);
    // With w = 40 the streak spans 6 to 14 at the bottom and 18 to 26 at the top. Its gradient is
    // fully clear at x = 8 and x = 24 and beyond, so the sides fade out.
    cairo_move_to(cr, w * 0.15, h);
    cairo_line_to(cr, w * 0.35, h);
    cairo_line_to(cr, w * 0.65, 0);
    cairo_line_to(cr, w * 0.45, 0);
    cairo_close_path(cr);
    cairo_pattern_t* streak = cairo_pattern_create_linear(w * 0.2, 0, w * 0.6, 0);
    AddStop(streak, 0, Rgb{1, 1, 1}, 0);
    AddStop(streak, 0.5, Rgb{1, 1, 1}, 0.45);
    AddStop(streak, 1, Rgb{1, 1, 1}, 0);
    cairo_set_source(cr, streak);
    cairo_fill(cr);
    cairo_pattern_destroy(streak);
    cairo_restore(cr);
    Sparkle(cr, w * 0.27, h * 0.3, 8, Rgb{1, 1, 1}, 1.0);
}

// Laid over unbreakable bricks and walls, faded in and out when the ball strikes them.
void DrawShine(cairo_t* cr, double w, double h) {
    // Serves two sizes: the corner radius comes to 5.4 on a 40 x 30 brick and 9 on a 50 x 100
    // wall.
    double r = std::min(w, h) * 0.18;
    RoundedRect(cr, 1, 1, w - 2, h - 2, r);
    cairo_pattern_t* p =
        cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, std::max(w, h) * 0.7);
    AddStop(p, 0, Rgb{1, 1, 1}, 0.55);
    AddStop(p, 1, Lighter(colour::Cyan, 0.5), 0.25);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    RoundedRect(cr, 2, 2, w - 4, h - 4, r);
    SetColour(cr, Rgb{1, 1, 1}, 0.95);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void DrawWall(cairo_t* cr, double w, double h, int theme) {
    const Theme& t = Themes[theme];
    auto shape = [&](cairo_t* c) { RoundedRect(c, 1, 1, w - 2, h - 2, 6); };
    // Lit from the middle so the pillar reads the same on both sides of the field.
    shape(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, 0);
    AddStop(p, 0, Darker(t.metal, 0.6));
    AddStop(p, 0.3, Lighter(t.metal, 0.2));
    AddStop(p, 0.5, t.metal);
    AddStop(p, 0.7, Lighter(t.metal, 0.2));
    AddStop(p, 1, Darker(t.metal, 0.6));
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    shape(cr);
    SetColour(cr, Darker(t.metal, 0.75));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // The neon core in its groove.
    RoundedRect(cr, w / 2 - 5, 14, 10, h - 28, 5);
    SetColour(cr, t.deep);
    cairo_fill(cr);
    // The glowing strip is 4 wide and the pale core laid over it 3, so a thin edge of the accent
    // colour shows on both sides.
    Glow(cr, 5, t.accent, 0.9, [&](cairo_t* m) {
        RoundedRect(m, w / 2 - 2, 17, 4, h - 34, 2);
        cairo_fill(m);
    });
    RoundedRect(cr, w / 2 - 1.5, 17, 3, h - 34, 1.5);
    SetColour(cr, Lighter(t.accent, 0.6));
    cairo_fill(cr);
    // Bolted caps at both ends.
    for (double y : {3.0, h - 11.0}) {
        RoundedRect(cr, 4, y, w - 8, 8, 2);
        FillVertical(cr, y, y + 8, Lighter(t.metal, 0.45), Darker(t.metal, 0.4));
        for (double x : {10.0, w - 10.0}) {
            cairo_arc(cr, x, y + 4, 1.8, 0, 2 * M_PI);
            SetColour(cr, Darker(t.metal, 0.7));
            cairo_fill(cr);
        }
    }
}

Picture Kind(int index, int kind, int frame = 0) {
    return {index, 40, 30,
            [kind, frame](cairo_t* cr, double w, double h) { DrawBrick(cr, w, h, kind, frame); }};
}

} // namespace

// Indexes 0 to 8 are kinds 1 to 9, 9 is the glint, 10 to 12 are the fixed bricks by theme and 13
// is the shine.
std::vector<Picture> BlocksStaticPack() {
    std::vector<Picture> pack;
    for (int kind = 1; kind <= 9; ++kind)
        pack.push_back(Kind(kind - 1, kind));
    pack.push_back({9, 40, 30, DrawGlint});
    for (int theme = 0; theme < 3; ++theme)
        pack.push_back({10 + theme, 40, 30, [theme](cairo_t* cr, double w, double h) {
                            DrawFixedBrick(cr, w, h, theme);
                        }});
    pack.push_back({13, 40, 30, DrawShine});
    return pack;
}

// Each kind has three frames in a row: kind 5 is second in the list, so its frame 2 has index 3 +
// 2 = 5. Frame 0 is the same drawing as that kind's picture in BlocksStaticPack.
std::vector<Picture> BlockAnimPack() {
    std::vector<Picture> pack;
    const int kinds[] = {4, 5, 7};
    for (int k = 0; k < 3; ++k)
        for (int frame = 0; frame < 3; ++frame)
            pack.push_back(Kind(3 * k + frame, kinds[k], frame));
    return pack;
}

// The shine follows the themes at index 3, so a fourth theme would collide with it.
std::vector<Picture> WallesPack() {
    std::vector<Picture> pack;
    for (int theme = 0; theme < 3; ++theme)
        pack.push_back({theme, 50, 100,
                        [theme](cairo_t* cr, double w, double h) { DrawWall(cr, w, h, theme); }});
    pack.push_back({3, 50, 100, DrawShine});
    return pack;
}

} // namespace datagen
