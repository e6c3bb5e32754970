/*
 * Draws the play field's pictures with cairo and bundles the numbered ones into packs. A pack
 * function returns a vector of Picture entries, each with an index, a size and a closure, and
 * nothing is painted until a closure is called with a context, a width and a height. The closures
 * capture their loop number, which picks a row of FieldLooks or Themes, or a moment of the
 * explosion. The balls, the particle and the overlays are plain functions with the same parameters
 * as those closures. Random generators are local and start from fixed seeds, so no state passes
 * from one picture to the next.
 */
#include "FieldArt.h"

#include "Paint.h"
#include "PanelArt.h"
#include "Text.h"

#include <cmath>

namespace datagen {

namespace {

struct FieldLook {
    // The sky blends from top to bottom, haze tints every second nebula glow, and grid colours the
    // lines of look 0 and the ribbons of look 2.
    Rgb top, bottom, haze, grid;
};

// Indexed by look, 0 ... 2. GameBackPack loops over the same three, so a new row also needs a
// longer loop there and a branch for its pattern below.
const FieldLook FieldLooks[3] = {
    {Hex(0x030716), Hex(0x0a1a44), colour::Cyan, colour::Cyan},
    {Hex(0x0a0418), Hex(0x2a0a42), colour::Magenta, Hex(0xb04cff)},
    {Hex(0x02100f), Hex(0x06302c), Hex(0x2affc0), Hex(0x2affc0)},
};

void DrawFieldBackground(cairo_t* cr, double w, double h, int look) {
    const FieldLook& f = FieldLooks[look];
    cairo_rectangle(cr, 0, 0, w, h);
    FillVertical(cr, 0, h, f.top, f.bottom);
    // Seeds 50, 51 and 52 give the looks different scatters. Haze, stars, nebula and sparkles take
    // their numbers from this one sequence in turn, so adding or removing a draw moves whatever is
    // drawn after it.
    Random random(50 + look);
    // Nebula haze, kept faint so bricks and balls stand out.
    for (int i = 0; i < 7; ++i)
        RadialGlow(cr, random.Range(80, w - 80), random.Range(60, h * 0.7), random.Range(90, 200),
                   i % 2 ? f.haze : colour::Violet, 0.07);
    for (int i = 0; i < 160; ++i) {
        SetColour(cr, colour::Ice, random.Range(0.15, 0.6));
        cairo_arc(cr, random.Range(0, w), random.Range(0, h), random.Range(0.3, 0.9), 0, 2 * M_PI);
        cairo_fill(cr);
    }
    // Each field has its own pattern: a perspective grid, rings of a nebula, aurora ribbons.
    cairo_set_line_width(cr, 1);
    if (look == 0) {
        for (int i = 1; i < 9; ++i) {
            // The power 1.8 bunches the rows near the horizon at y 420 and spreads them towards
            // the viewer: with h 600, row 1 lies at 424.3, row 7 at about 561 and row 8 at 600.
            // Opacity grows along with them, from 0.065 to 0.17.
            double y = 420 + std::pow(i / 8.0, 1.8) * (h - 420);
            SetColour(cr, f.grid, 0.05 + 0.12 * i / 8.0);
            cairo_move_to(cr, 0, y);
            cairo_line_to(cr, w, y);
            cairo_stroke(cr);
        }
        // The 21 rays are 10 apart at the horizon and 110 apart at the bottom, so with h 600 they
        // aim at one vanishing point, 18 pixels above the horizon. The outer rays run past the
        // sides and are cut off there.
        for (int i = -10; i <= 10; ++i) {
            SetColour(cr, f.grid, 0.1);
            cairo_move_to(cr, w / 2 + i * 10, 420);
            cairo_line_to(cr, w / 2 + i * 110, h);
            cairo_stroke(cr);
        }
    } else if (look == 1) {
        for (int i = 0; i < 12; ++i)
            RadialGlow(cr, random.Range(0, w), random.Range(0, h), random.Range(60, 170),
                       i % 3 ? colour::Magenta : Hex(0x5a3aff), 0.09);
        // The callback draws on the context it is handed, not on cr, so the line width has to be
        // set on m. The curve starts and ends 40 pixels outside the picture, which hides its blunt
        // ends.
        Glow(cr, 20, colour::Magenta, 0.16, [&](cairo_t* m) {
            cairo_set_line_width(m, 26);
            cairo_move_to(m, -40, h * 0.75);
            cairo_curve_to(m, w * 0.3, h * 0.45, w * 0.6, h * 0.6, w + 40, h * 0.2);
            cairo_stroke(m);
        });
    } else {
        // The ribbons get thinner and fainter going down: y0 is 110, 195 and 280, the widths are
        // 22, 17 and 12, and the strengths 0.2, 0.16 and 0.12.
        for (int i = 0; i < 3; ++i) {
            double y0 = 110 + i * 85;
            auto ribbon = [&](cairo_t* m) {
                cairo_set_line_width(m, 22 - i * 5);
                cairo_move_to(m, -20, y0);
                cairo_curve_to(m, w * 0.3, y0 - 90, w * 0.6, y0 + 80, w + 20, y0 - 30);
                cairo_stroke(m);
            };
            Glow(cr, 16, f.grid, 0.2 - i * 0.04, ribbon);
        }
    }
    for (int i = 0; i < 6; ++i)
        Sparkle(cr, random.Range(40, w - 40), random.Range(60, h - 60), random.Range(2.5, 4.5),
                colour::Ice, 0.45);
    // Vignette.
    cairo_pattern_t* v = cairo_pattern_create_radial(w / 2, h / 2, h * 0.3, w / 2, h / 2, h * 0.85);
    // At 800 x 600 the middle stays clear out to radius 180 and the darkening would peak at 510.
    // The corners are 500 from the centre, so they come close to the full 0.55.
    AddStop(v, 0, Rgb{0, 0, 0}, 0);
    AddStop(v, 1, Rgb{0, 0, 0}, 0.55);
    cairo_set_source(cr, v);
    cairo_paint(cr);
    // The context holds its own reference to the source pattern, so this drops just the one made
    // here. Each pattern created in the code below is released the same way.
    cairo_pattern_destroy(v);
}

// Two mirrored curves run from the tip at cy + 7 up to the notch at cy - 3.5 and back. Choosing
// the colour after building the path is fine, since cairo keeps path and source apart.
void HeartIcon(cairo_t* cr, double cx, double cy, Rgb c) {
    cairo_move_to(cr, cx, cy + 7);
    cairo_curve_to(cr, cx - 11, cy, cx - 7, cy - 9, cx, cy - 3.5);
    cairo_curve_to(cr, cx + 7, cy - 9, cx + 11, cy, cx, cy + 7);
    SetColour(cr, c);
    cairo_fill(cr);
}

void ClockIcon(cairo_t* cr, double cx, double cy, Rgb c) {
    SetColour(cr, c);
    cairo_set_line_width(cr, 2);
    cairo_arc(cr, cx, cy, 7.5, 0, 2 * M_PI);
    cairo_stroke(cr);
    // The stroke above emptied the path, so the hands start a new one and no line joins them to
    // the rim. They show a little before four o'clock.
    cairo_move_to(cr, cx, cy - 5);
    cairo_line_to(cr, cx, cy);
    cairo_line_to(cr, cx + 4, cy + 2);
    cairo_stroke(cr);
}

void RocketIcon(cairo_t* cr, double cx, double cy, Rgb c) {
    SetColour(cr, c);
    cairo_move_to(cr, cx, cy - 9);
    cairo_curve_to(cr, cx + 4, cy - 5, cx + 3.5, cy, cx + 3, cy + 5);
    cairo_line_to(cr, cx - 3, cy + 5);
    cairo_curve_to(cr, cx - 3.5, cy, cx - 4, cy - 5, cx, cy - 9);
    cairo_fill(cr);
    // The fins are a second shape that overlaps the lower body. Both fills use the same opaque
    // colour, so the overlap leaves no seam.
    cairo_move_to(cr, cx - 3, cy + 1);
    cairo_line_to(cr, cx - 6.5, cy + 8);
    cairo_line_to(cr, cx + 6.5, cy + 8);
    cairo_line_to(cr, cx + 3, cy + 1);
    cairo_fill(cr);
}

void StarIcon(cairo_t* cr, double cx, double cy, Rgb c) {
    Star(cr, cx, cy + 0.5, 5, 8.5, 3.6);
    SetColour(cr, c);
    cairo_fill(cr);
}

// The bar is 802 x 42, centred at (400, 20) on screen, so picture x = screen x + 1. The HUD
// prints its values at y 20 in cells 14 pixels wide, 17.4 apart: the lives from x 97.5, the
// time from 175, the missiles from 382.5, the score centred on 523 and the level from 755.
void DrawInterfaceBar(cairo_t* cr, double w, double h, int theme) {
    const Theme& t = Themes[theme];
    // The body covers 38 of the 42 rows. The last 4 are left to the accent line, which straddles
    // the body's lower edge, and to its glow.
    cairo_rectangle(cr, 0, 0, w, h - 4);
    cairo_pattern_t* body = cairo_pattern_create_linear(0, 0, 0, h - 4);
    AddStop(body, 0, Lighter(t.metal, 0.15));
    AddStop(body, 0.5, Darker(t.metal, 0.35));
    AddStop(body, 1, t.deep);
    cairo_set_source(cr, body);
    cairo_fill(cr);
    cairo_pattern_destroy(body);
    SetColour(cr, Rgb{1, 1, 1}, 0.2);
    cairo_rectangle(cr, 0, 1, w, 1);
    cairo_fill(cr);
    Glow(cr, 3, t.accent, 0.9, [&](cairo_t* m) {
        cairo_rectangle(m, 0, h - 5, w, 2.5);
        cairo_fill(m);
    });
    SetColour(cr, Lighter(t.accent, 0.5));
    cairo_rectangle(cr, 0, h - 4.5, w, 1.5);
    cairo_fill(cr);

    // Adding x0 turns a screen x into a picture x, so the numbers below can be compared with the
    // HUD's. The score's slot spans screen x 448 ... 600, and its middle, 524, is a pixel from the
    // score's centre at 523. Moving a value in the HUD means moving its slot here.
    const double x0 = 1, cy = 20;
    const Rgb label = Lighter(t.accent, 0.35);
    HeartIcon(cr, x0 + 70, cy, colour::Red);
    Slot(cr, x0 + 86, 8, 36, 25, t.accent);
    ClockIcon(cr, x0 + 150, cy, label);
    Slot(cr, x0 + 166, 8, 102, 25, t.accent);
    RocketIcon(cr, x0 + 354, cy, colour::Amber);
    Slot(cr, x0 + 370, 8, 46, 25, t.accent);
    StarIcon(cr, x0 + 432, cy, colour::Amber);
    Slot(cr, x0 + 448, 8, 152, 25, t.accent);
    PlainText(cr, Face::Title, 15, "BRELLOMANTIKOR", x0 + 653, cy, Align::Centre, t.accent, 0.55);
    PlainText(cr, Face::Title, 20, "LEVEL", x0 + 741, cy, Align::Right, label);
    Slot(cr, x0 + 748, 6, 50, 25, t.accent); // the level prints a little higher
}

void DrawExplosionFrame(cairo_t* cr, double w, double h, int frame) {
    // t runs from 0 to 1 over frames 0 ... 15. Every strength below has a factor that reaches 0 at
    // t = 1, so the blast has faded out completely by the last frame. A frame above 15 would make
    // 1 - t negative, which std::pow cannot raise to 1.6.
    const double t = frame / 15.0, cx = w / 2, cy = h / 2;
    const double fade = std::pow(1 - t, 1.6);
    cairo_save(cr);
    // Adding light makes the three overlapping glows brighten towards white instead of covering
    // one another. The save and restore keep this operator away from the ring and the sparks.
    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    RadialGlow(cr, cx, cy, 14 + 30 * std::sqrt(t), Mix(Hex(0xfffbe8), colour::Amber, t),
               0.95 * fade);
    RadialGlow(cr, cx, cy, 10 + 14 * t, Rgb{1, 1, 1}, std::pow(1 - t, 3));
    RadialGlow(cr, cx, cy, 20 + 30 * t, colour::Magenta, 0.35 * fade * fade);
    cairo_restore(cr);
    // Shock ring.
    double ring = 8 + 52 * std::sqrt(t);
    // The square root makes the ring burst out and then slow down: its radius is 8 in frame 0,
    // about 21 in frame 1 and 60 in frame 15, still inside the picture's half width of 64.
    Glow(cr, 3, colour::Cyan, 0.9 * fade, [&](cairo_t* m) {
        cairo_set_line_width(m, 3.5 * (1 - t) + 0.5);
        cairo_arc(m, cx, cy, ring, 0, 2 * M_PI);
        cairo_stroke(m);
    });
    SetColour(cr, Rgb{1, 1, 1}, 0.8 * fade);
    cairo_set_line_width(cr, 1.2 * (1 - t) + 0.2);
    cairo_arc(cr, cx, cy, ring, 0, 2 * M_PI);
    cairo_stroke(cr);
    // Sparks flying out along fixed rays.
    Random random(77);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 16; ++i) {
        // The generator restarts with the same seed in every frame, so spark i keeps its angle and
        // speed through the whole animation; a draw that depended on the frame would make the
        // sparks jump. Rays are 22.5 degrees apart and stray by at most 8.6, so neighbours cannot
        // swap places.
        double a = i * 2 * M_PI / 16 + random.Range(-0.15, 0.15);
        double speed = random.Range(0.6, 1.0);
        // A spark shrinks from 10 pixels long to 2 as it flies. The fastest possible one ends at
        // radius 58, within the 64 available.
        double r0 = 6 + 50 * speed * std::sqrt(t), r1 = r0 + 8 * (1 - t) + 2;
        SetColour(cr, i % 2 ? colour::Amber : Hex(0xfff2c0), fade);
        cairo_set_line_width(cr, 2.2 * (1 - t) + 0.4);
        cairo_move_to(cr, cx + std::cos(a) * r0, cy + std::sin(a) * r0);
        cairo_line_to(cr, cx + std::cos(a) * r1, cy + std::sin(a) * r1);
        cairo_stroke(cr);
    }
}

void BallGlow(cairo_t* cr, double cx, double cy, Rgb glow) {
    RadialGlow(cr, cx, cy, 30, glow, 0.55);
    RadialGlow(cr, cx, cy, 16, glow, 0.6);
}

// Text over a veil that leaves the frozen field visible.
void Overlay(cairo_t* cr, double w, double h, const char* title, const char* line, Rgb accent) {
    // The whole picture gets a light veil, then a 140-pixel band across the middle, densest behind
    // the text and fading to nothing at its upper and lower edges.
    cairo_rectangle(cr, 0, 0, w, h);
    SetColour(cr, colour::Night, 0.45);
    cairo_fill(cr);
    double bandTop = h / 2 - 70, bandBottom = h / 2 + 70;
    cairo_rectangle(cr, 0, bandTop, w, bandBottom - bandTop);
    cairo_pattern_t* band = cairo_pattern_create_linear(0, bandTop, 0, bandBottom);
    AddStop(band, 0, colour::Night, 0);
    AddStop(band, 0.5, colour::Night, 0.75);
    AddStop(band, 1, colour::Night, 0);
    cairo_set_source(cr, band);
    cairo_fill(cr);
    cairo_pattern_destroy(band);
    // Two accent lines, 18 pixels inside the band's edges, fade out towards both sides.
    for (double y : {bandTop + 18, bandBottom - 18}) {
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, 0);
        AddStop(p, 0, accent, 0);
        AddStop(p, 0.5, accent, 0.9);
        AddStop(p, 1, accent, 0);
        cairo_set_source(cr, p);
        cairo_rectangle(cr, 0, y - 1, w, 2);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }
    NeonText(cr, Face::Title, 96, title, w / 2, h / 2 - 10, Align::Centre, accent, Hex(0xfff4fc));
    PlainText(cr, Face::Heading, 18, line, w / 2, h / 2 + 42, Align::Centre, colour::Ice, 0.9);
}

} // namespace

std::vector<Picture> GameBackPack() {
    std::vector<Picture> pack;
    // look is captured by value because the closures run after the loop has ended. The background
    // fills its whole rectangle first, so JPEG's loss of alpha costs nothing here.
    for (int look = 0; look < 3; ++look)
        pack.push_back(
            {look, 800, 600,
             [look](cairo_t* cr, double w, double h) { DrawFieldBackground(cr, w, h, look); },
             Format::Jpeg});
    return pack;
}

std::vector<Picture> InterfacePack() {
    std::vector<Picture> pack;
    for (int theme = 0; theme < 3; ++theme)
        pack.push_back({theme, 802, 42, [theme](cairo_t* cr, double w, double h) {
                            DrawInterfaceBar(cr, w, h, theme);
                        }});
    return pack;
}

std::vector<Picture> ExploPack() {
    std::vector<Picture> pack;
    // The 16 frames belong with the divisor 15 in DrawExplosionFrame; change both together.
    for (int f = 0; f < 16; ++f)
        pack.push_back({f, 128, 128,
                        [f](cairo_t* cr, double w, double h) { DrawExplosionFrame(cr, w, h, f); }});
    return pack;
}

void DrawBall(cairo_t* cr, double w, double h) {
    double cx = w / 2, cy = h / 2, r = 10;
    BallGlow(cr, cx, cy, colour::Cyan);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    // The highlight sits up and to the left of the centre but well inside the ball's circle, so
    // the gradient covers the whole disc.
    cairo_pattern_t* p = cairo_pattern_create_radial(cx - 3.5, cy - 3.5, 0.5, cx, cy, r);
    AddStop(p, 0, Rgb{1, 1, 1});
    AddStop(p, 0.45, Hex(0xc8f4ff));
    AddStop(p, 1, Hex(0x2a8ad0));
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // A 1-pixel line at r - 0.5 covers radius 9 ... 10, so the rim does not enlarge the ball.
    cairo_arc(cr, cx, cy, r - 0.5, 0, 2 * M_PI);
    SetColour(cr, Rgb{1, 1, 1}, 0.7);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

void DrawArmouredBall(cairo_t* cr, double w, double h) {
    double cx = w / 2, cy = h / 2, r = 10;
    BallGlow(cr, cx, cy, colour::Amber);
    // Spikes of the armour.
    SetColour(cr, Hex(0xffe6a0));
    // The spikes reach 14.5 and their notches 9, just under the ball's edge. The ball painted on
    // top covers the inner part, so no gap shows between the two.
    Star(cr, cx, cy, 8, r + 4.5, r - 1, M_PI / 8);
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_pattern_t* p = cairo_pattern_create_radial(cx - 3.5, cy - 3.5, 0.5, cx, cy, r);
    AddStop(p, 0, Rgb{1, 1, 1});
    AddStop(p, 0.4, Hex(0xffd27a));
    AddStop(p, 1, Hex(0x9a4a0a));
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    SetColour(cr, Hex(0x5a2a04), 0.8);
    cairo_set_line_width(cr, 1);
    cairo_arc(cr, cx, cy, r * 0.55, 0, 2 * M_PI);
    cairo_stroke(cr);
}

void DrawParticle(cairo_t* cr, double w, double h) {
    // The stops are all white and differ in alpha alone. The radius comes from the width, so a
    // picture wider than it is high would cut the fade short at top and bottom.
    cairo_pattern_t* p = cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, w / 2);
    AddStop(p, 0, Rgb{1, 1, 1}, 1);
    AddStop(p, 0.3, Rgb{1, 1, 1}, 0.75);
    AddStop(p, 1, Rgb{1, 1, 1}, 0);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
}

void DrawPauseOverlay(cairo_t* cr, double w, double h) {
    Overlay(cr, w, h, "PAUSED", "PRESS  P  OR  PAUSE  TO PLAY ON", colour::Cyan);
}

void DrawGameOverOverlay(cairo_t* cr, double w, double h) {
    Overlay(cr, w, h, "GAME OVER", "THANKS FOR PLAYING", colour::Magenta);
}

void DrawSplashOverlay(cairo_t* cr, double w, double h) {
    cairo_pattern_t* v = cairo_pattern_create_radial(w / 2, h / 2, h * 0.35, w / 2, h / 2, h * 0.9);
    AddStop(v, 0, colour::Night, 0);
    AddStop(v, 1, colour::Night, 0.8);
    cairo_set_source(cr, v);
    cairo_paint(cr);
    cairo_pattern_destroy(v);
}

} // namespace datagen
