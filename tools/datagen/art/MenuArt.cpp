/*
 * Paints the menu and loading scenes back to front on a cairo context, each layer covering what
 * lies under it: sky and planet first, then the floor, and the lettering near the end. The scene
 * painters share one horizon height and use many fixed positions, so the context must already be
 * scaled to the units those numbers are in. The decorations and the pointer paint no background,
 * which leaves the rest of their picture as it was. Scattered details come from seeded random
 * numbers, so the order of the draws decides where each one lands.
 */
#include "MenuArt.h"

#include "Paint.h"
#include "Text.h"
#include "display/AssetNames.h"

#include <cmath>

namespace datagen {

namespace {

// Height where sky meets floor. The sky gradient ends here, the stars stay above it and the floor
// starts on it, so moving it shifts all three together.
constexpr double Horizon = 468;

// Fills the whole picture, not just the part above the horizon. Below it the gradient holds its
// last colour until NeonFloor paints over it.
void NightSky(cairo_t* cr, double w, double h, unsigned seed) {
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, Horizon);
    AddStop(sky, 0, Hex(0x04061a));
    AddStop(sky, 0.55, Hex(0x140d44));
    AddStop(sky, 0.9, Hex(0x3a1460));
    AddStop(sky, 1, Hex(0x6a1a70));
    cairo_set_source(cr, sky);
    cairo_fill(cr);
    cairo_pattern_destroy(sky);
    Random random(seed);
    for (int i = 0; i < 260; ++i) {
        double x = random.Range(0, w), y = random.Range(0, Horizon - 20);
        // The last factor dims stars toward the horizon: at y = 234 a star keeps half its alpha,
        // at the lowest y of 448 about 4 percent.
        double size = random.Range(0.3, 1.1), alpha = random.Range(0.3, 0.95) * (1 - y / Horizon);
        SetColour(cr, Mix(colour::Ice, colour::Cyan, random.Next()), alpha);
        cairo_arc(cr, x, y, size, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    for (int i = 0; i < 7; ++i)
        Sparkle(cr, random.Range(380, w - 20), random.Range(20, 300), random.Range(3, 6),
                colour::Ice, 0.7);
}

void Planet(cairo_t* cr, double cx, double cy, double r) {
    RadialGlow(cr, cx, cy, r * 1.8, colour::Magenta, 0.25);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    // The gradient's small inner circle sits up and to the left, which puts the highlight there.
    // It must stay inside the outer circle for the colours to cover the whole disc.
    cairo_pattern_t* body =
        cairo_pattern_create_radial(cx - r * 0.4, cy - r * 0.5, r * 0.1, cx, cy, r);
    AddStop(body, 0, Hex(0xff8ad8));
    AddStop(body, 0.5, Hex(0x9a2a9a));
    AddStop(body, 1, Hex(0x2a0a45));
    cairo_set_source(cr, body);
    cairo_fill(cr);
    cairo_pattern_destroy(body);
    // Bands across the planet.
    cairo_save(cr);
    // The bands are plain rectangles as wide as the planet, so the disc is set as a clip to cut
    // their ends to its curve.
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_clip(cr);
    for (int i = -3; i <= 3; ++i) {
        SetColour(cr, Hex(0x2a0a45), 0.18);
        cairo_rectangle(cr, cx - r, cy + i * r * 0.28 - r * 0.05, 2 * r, r * 0.09);
        cairo_fill(cr);
    }
    // Dropping the clip here lets the ring, at 1.55 times the radius, reach beyond the disc.
    cairo_restore(cr);
    // A tilted ring.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, -0.35);
    cairo_scale(cr, 1, 0.22);
    SetColour(cr, colour::Cyan, 0.7);
    cairo_set_line_width(cr, 5);
    cairo_arc(cr, 0, 0, r * 1.55, 0, 2 * M_PI);
    cairo_stroke(cr);
    SetColour(cr, colour::Ice, 0.8);
    cairo_set_line_width(cr, 1.5);
    cairo_arc(cr, 0, 0, r * 1.55, 0, 2 * M_PI);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void NeonFloor(cairo_t* cr, double w, double h) {
    cairo_rectangle(cr, 0, Horizon, w, h - Horizon);
    FillVertical(cr, Horizon, h, Hex(0x1a0630), Hex(0x04030c));
    cairo_save(cr);
    cairo_rectangle(cr, 0, Horizon, w, h - Horizon);
    cairo_clip(cr);
    const double vanishX = w * 0.62;
    cairo_set_line_width(cr, 1.2);
    // Each line starts 8 units per step from the vanishing column at the horizon and ends 224 per
    // step (70 * 3.2) from it at the bottom, so the fan seems to run into the distance. The clip
    // cuts off what leaves the picture.
    for (int i = -14; i <= 14; ++i) {
        double x = vanishX + i * 70;
        SetColour(cr, colour::Magenta, 0.45);
        cairo_move_to(cr, vanishX + i * 8, Horizon);
        cairo_line_to(cr, vanishX + (x - vanishX) * 3.2, h);
        cairo_stroke(cr);
    }
    for (int i = 1; i < 12; ++i) {
        double t = std::pow(i / 11.0, 2.1);
        double y = Horizon + t * (h - Horizon);
        SetColour(cr, colour::Cyan, 0.15 + 0.4 * t);
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, w, y);
        cairo_stroke(cr);
    }
    // The clip has to go before the horizon glow, or the half that spills up into the sky would be
    // cut away.
    cairo_restore(cr);
    Glow(cr, 6, colour::Magenta, 0.9, [&](cairo_t* m) {
        cairo_rectangle(m, 0, Horizon - 1.5, w, 3);
        cairo_fill(m);
    });
    SetColour(cr, Hex(0xffd0f4));
    cairo_rectangle(cr, 0, Horizon - 0.75, w, 1.5);
    cairo_fill(cr);
}

// Draws at fixed positions. The bricks are 38 wide at a pitch of 42, and the second row is shifted
// by 21, half a pitch, to give a staggered wall.
void FloatingBricks(cairo_t* cr) {
    struct Brick {
        double x, y;
        Rgb c;
    };
    const Brick bricks[] = {
        {560, 200, colour::Cyan},    {602, 200, colour::Magenta}, {644, 200, colour::Amber},
        {686, 200, colour::Cyan},    {581, 232, colour::Lime},    {623, 232, colour::Cyan},
        {665, 232, colour::Magenta}, {707, 232, colour::Amber},   {644, 264, colour::Lime}};
    for (const Brick& b : bricks) {
        // The halo goes down before the plate so that the brick's own face stays crisp on top of
        // it.
        Glow(cr, 6, b.c, 0.6, [&](cairo_t* m) {
            RoundedRect(m, b.x, b.y, 38, 26, 4);
            cairo_fill(m);
        });
        BevelPlate(
            cr, [&](cairo_t* c) { RoundedRect(c, b.x, b.y, 38, 26, 4); }, b.y, b.y + 26,
            Darker(b.c, 0.25), Lighter(b.c, 0.5));
    }
    // The ball rising from the paddle, with its trail.
    cairo_pattern_t* trail = cairo_pattern_create_linear(520, 420, 600, 300);
    AddStop(trail, 0, colour::Cyan, 0);
    AddStop(trail, 1, colour::Cyan, 0.6);
    cairo_set_source(cr, trail);
    cairo_set_line_width(cr, 7);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, 520, 420);
    cairo_line_to(cr, 600, 300);
    cairo_stroke(cr);
    cairo_pattern_destroy(trail);
    RadialGlow(cr, 600, 300, 26, colour::Cyan, 0.8);
    cairo_arc(cr, 600, 300, 7, 0, 2 * M_PI);
    cairo_pattern_t* ball = cairo_pattern_create_radial(597, 297, 1, 600, 300, 7);
    AddStop(ball, 0, Rgb{1, 1, 1});
    AddStop(ball, 1, Hex(0x6ad8ff));
    cairo_set_source(cr, ball);
    cairo_fill(cr);
    cairo_pattern_destroy(ball);
    // The paddle skimming over the floor.
    Glow(cr, 8, colour::Cyan, 0.8, [](cairo_t* m) {
        RoundedRect(m, 470, 428, 100, 14, 7);
        cairo_fill(m);
    });
    BevelPlate(
        cr, [](cairo_t* c) { RoundedRect(c, 470, 428, 100, 14, 7); }, 428, 442, Hex(0x2a4a7a),
        colour::Cyan);
    SetColour(cr, colour::Cyan);
    cairo_rectangle(cr, 490, 433, 60, 3);
    cairo_fill(cr);
}

// The subtitle scales with the title: at size 84 it is 16.8 high and sits 46.2 below the title's
// position.
void GameTitle(cairo_t* cr, double cx, double cy, double size) {
    NeonText(cr, Face::Title, size, "BRELLOMANTIKOR", cx, cy, Align::Centre, colour::Magenta,
             Hex(0xffe6fa));
    NeonText(cr, Face::Heading, size * 0.2, "N E O N   B R I C K   B R E A K E R", cx,
             cy + size * 0.55, Align::Centre, colour::Cyan, colour::Ice, 0.7);
}

} // namespace

void DrawMenuBackdrop(cairo_t* cr, double w, double h) {
    NightSky(cr, w, h, 7);
    Planet(cr, 690, 175, 62);
    FloatingBricks(cr);
    NeonFloor(cr, w, h);
    // Keep the button column calm: a soft shade behind it.
    cairo_rectangle(cr, 0, 0, 380, h);
    // Fades from 0.65 at the left edge through 0.3 at x = 266 to nothing at 380, so the shaded
    // strip shows no edge. The title comes afterwards and is not dimmed by it.
    cairo_pattern_t* shade = cairo_pattern_create_linear(0, 0, 380, 0);
    AddStop(shade, 0, colour::Night, 0.65);
    AddStop(shade, 0.7, colour::Night, 0.3);
    AddStop(shade, 1, colour::Night, 0);
    cairo_set_source(cr, shade);
    cairo_fill(cr);
    cairo_pattern_destroy(shade);
    GameTitle(cr, 490, 68, 84);
}

void DrawDecorationOrb(cairo_t* cr, double w, double h) {
    double cx = w / 2, cy = h / 2;
    RadialGlow(cr, cx, cy, w * 0.5, colour::Magenta, 0.55);
    Glow(cr, 4, colour::Cyan, 0.9, [&](cairo_t* m) {
        // The mask is drawn through its own context, which does not inherit the line width of cr,
        // so it is set here. The wide blurred ring then lies under the thin sharp one.
        cairo_set_line_width(m, 3);
        cairo_arc(m, cx, cy, w * 0.3, 0, 2 * M_PI);
        cairo_stroke(m);
    });
    SetColour(cr, colour::Ice, 0.9);
    cairo_set_line_width(cr, 1.2);
    cairo_arc(cr, cx, cy, w * 0.3, 0, 2 * M_PI);
    cairo_stroke(cr);
    Sparkle(cr, cx, cy, w * 0.22, colour::Ice, 0.95);
}

void DrawDecorationStreaks(cairo_t* cr, double w, double h) {
    Random random(21);
    for (int i = 0; i < 9; ++i) {
        double y = h * (0.2 + 0.07 * i) + random.Range(-3, 3);
        // A streak starts in the left 40 percent and is at most 0.55 w long, so it ends by 0.95 w.
        double x0 = random.Range(10, w * 0.4), x1 = x0 + random.Range(w * 0.3, w * 0.55);
        Rgb c = i % 3 == 0 ? colour::Cyan : (i % 3 == 1 ? colour::Magenta : colour::Amber);
        cairo_pattern_t* p = cairo_pattern_create_linear(x0, 0, x1, 0);
        // Both ends fade to nothing and the peak lies past the middle, which gives the streak a
        // head and a longer tail.
        AddStop(p, 0, c, 0);
        AddStop(p, 0.6, c, 0.8);
        AddStop(p, 1, c, 0);
        cairo_set_source(cr, p);
        cairo_set_line_width(cr, 1.6);
        cairo_move_to(cr, x0, y);
        cairo_line_to(cr, x1, y);
        cairo_stroke(cr);
        cairo_pattern_destroy(p);
    }
}

void DrawDecorationSparks(cairo_t* cr, double w, double h) {
    Random random(33);
    for (int i = 0; i < 8; ++i) {
        // Even steps from 0.08 w to 0.92 w with a small jitter keep the sparks spread out instead
        // of clumped.
        double x = w * (0.08 + 0.12 * i) + random.Range(-4, 4);
        double y = random.Range(h * 0.3, h * 0.7);
        Sparkle(cr, x, y, random.Range(5, 10), i % 2 ? colour::Cyan : colour::Amber, 0.9);
    }
}

void DrawLoadingScreen(cairo_t* cr, double w, double h) {
    NightSky(cr, w, h, 11);
    Planet(cr, 400, 250, 90);
    NeonFloor(cr, w, h);
    GameTitle(cr, w / 2, 105, 96);
    // At y = 520 the word lies on the floor, below the horizon. The three sparkles to its right
    // fade in steps: 0.9, 0.65, 0.4.
    NeonText(cr, Face::Title, 40, "LOADING", w / 2, 520, Align::Centre, colour::Cyan, colour::Ice);
    for (int i = 0; i < 3; ++i)
        Sparkle(cr, w / 2 + 90 + i * 18, 522, 5, colour::Cyan, 0.9 - i * 0.25);
}

void DrawCursor(cairo_t* cr, double w, double h, int frame) {
    const double tx = w * CursorTipX, ty = h * CursorTipY;
    // One full turn over the frame count, so the step from the last frame back to frame 0 is as
    // large as the others and the loop has no jump. The product is already floating point when it
    // is divided.
    const double phase = 2 * M_PI * frame / asset::cursor::FrameCount;
    // The outline starts at the tip, and the other points are offsets from it. It is a shared
    // lambda because the glow mask and the visible arrow need the same shape on two contexts.
    auto arrow = [&](cairo_t* c) {
        cairo_move_to(c, tx, ty);
        cairo_line_to(c, tx, ty + 19);
        cairo_line_to(c, tx + 4.5, ty + 14.5);
        cairo_line_to(c, tx + 8, ty + 22);
        cairo_line_to(c, tx + 11, ty + 20.5);
        cairo_line_to(c, tx + 7.5, ty + 13.5);
        cairo_line_to(c, tx + 13.5, ty + 13.5);
        cairo_close_path(c);
    };
    // The sine is mapped from -1 ... 1 to 0 ... 1 for mixing. Frame 0 starts halfway between the
    // two colours.
    Rgb glow = Mix(colour::Cyan, colour::Magenta, 0.5 + 0.5 * std::sin(phase));
    Glow(cr, 3, glow, 0.75 + 0.2 * std::cos(phase), [&](cairo_t* m) {
        arrow(m);
        cairo_fill(m);
    });
    arrow(cr);
    cairo_pattern_t* body = cairo_pattern_create_linear(tx, ty, tx + 10, ty + 22);
    AddStop(body, 0, Rgb{1, 1, 1});
    AddStop(body, 1, Lighter(glow, 0.3));
    cairo_set_source(cr, body);
    // Keeps the path so that the dark outline below can stroke the same arrow.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(body);
    SetColour(cr, colour::Night, 0.9);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // A spark circling the tip.
    double sx = tx + 5 * std::cos(phase), sy = ty + 5 * std::sin(phase);
    Sparkle(cr, sx, sy, 3.2, colour::Ice, 0.9);
}

} // namespace datagen
