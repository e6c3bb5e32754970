/*
 * Describes the paddle's pictures as a list of sizes and drawing functions, each tagged with its
 * index in the pack. A paddle picture is drawn from a small set of look values, which places the
 * hull first and then hangs launchers or a catching field on it. The same code therefore serves
 * the resting forms, their flash versions and the frames between them. The explosion and the
 * missile have painters of their own.
 */
#include "PaddleArt.h"

#include "Paint.h"

#include <cmath>

namespace datagen {

namespace {

struct PaddleLook {
    double bodyWidth; // fraction of the picture's width taken by the hull
    double cannons;   // 0 ... 1: how far the missile launchers have risen
    double magnet;    // 0 ... 1: how far the catching field has opened
    bool flash;       // the hit picture
};

// The hull: a capsule with engine pods at both ends, centred in the picture; hullTop and
// hullBottom bound it vertically.
void Hull(cairo_t* cr, double w, double cx, double half, double hullTop, double hullBottom,
          bool flash) {
    // The capsule takes the middle 64 percent of the hull height, and its corner radius is half of
    // that, so the ends are full half circles. The pods are up to 92 percent high and stand out
    // above and below it.
    const double hh = hullBottom - hullTop, cy = (hullTop + hullBottom) / 2;
    const Rgb accent = flash ? Rgb{1, 1, 1} : colour::Cyan;
    auto hull = [&](cairo_t* c) {
        RoundedRect(c, cx - half, hullTop + hh * 0.18, 2 * half, hh * 0.64, hh * 0.32);
    };
    Glow(cr, 4, accent, flash ? 1.0 : 0.7, [&](cairo_t* m) {
        hull(m);
        cairo_fill(m);
    });
    BevelPlate(cr, hull, hullTop + hh * 0.18, hullTop + hh * 0.82,
               flash ? Hex(0xc8ecff) : Hex(0x2c4f86), Lighter(accent, 0.3));
    // Engine pods.
    for (double d : {-1.0, 1.0}) {
        // The radius is limited by height and by width: a hull 46 high and 164 wide gets 21.16,
        // while one 99 wide gets 15.84. Placing the centre at half - r makes the pod's outer edge
        // meet the end of the hull.
        double r = std::min(hh * 0.46, half * 0.32), px = cx + d * (half - r);
        cairo_arc(cr, px, cy, r, 0, 2 * M_PI);
        cairo_pattern_t* pod =
            cairo_pattern_create_radial(px - r * 0.3, cy - r * 0.4, r * 0.1, px, cy, r);
        AddStop(pod, 0, flash ? Rgb{1, 1, 1} : Hex(0x9fb8e0));
        AddStop(pod, 0.6, flash ? Hex(0xd0f0ff) : Hex(0x3a5484));
        AddStop(pod, 1, flash ? Hex(0x80c8ff) : Hex(0x101a36));
        cairo_set_source(cr, pod);
        cairo_fill(cr);
        cairo_pattern_destroy(pod);
        cairo_arc(cr, px, cy, r * 0.62, 0, 2 * M_PI);
        SetColour(cr, accent, 0.85);
        cairo_set_line_width(cr, 1.4);
        cairo_stroke(cr);
        RadialGlow(cr, px, cy, r * 0.55, colour::Amber, flash ? 0.4 : 0.95);
        cairo_arc(cr, px, cy, r * 0.22, 0, 2 * M_PI);
        SetColour(cr, Hex(0xfff2d0));
        cairo_fill(cr);
    }
    // The neon stripe along the deck.
    double stripeHalf = std::max(4.0, half - 2.2 * std::min(hh * 0.46, half * 0.32));
    Glow(cr, 3, accent, 0.9, [&](cairo_t* m) {
        cairo_rectangle(m, cx - stripeHalf, cy - 1.6, 2 * stripeHalf, 3.2);
        cairo_fill(m);
    });
    SetColour(cr, flash ? Rgb{1, 1, 1} : Lighter(colour::Cyan, 0.5));
    cairo_rectangle(cr, cx - stripeHalf, cy - 1.2, 2 * stripeHalf, 2.4);
    cairo_fill(cr);
    (void)w;
}

// The barrels rise up to 16 units above hullTop, while their mounts stay put. The hull is painted
// later and hides the lower parts, so this has to run before it.
void Cannons(cairo_t* cr, double cx, double hullTop, double rise, bool flash) {
    for (double d : {-1.0, 1.0}) {
        double x = cx + d * 37.5, top = hullTop - 16 * rise;
        RoundedRect(cr, x - 7, hullTop - 2, 14, 12, 3);
        FillVertical(cr, hullTop - 2, hullTop + 10, flash ? Rgb{1, 1, 1} : Hex(0x5a6a90),
                     Hex(0x1a2240));
        // The barrel reaches 2 units below hullTop to overlap its mount, so no gap opens between
        // them as it rises.
        cairo_rectangle(cr, x - 4, top, 8, hullTop - top + 2);
        cairo_pattern_t* barrel = cairo_pattern_create_linear(x - 4, 0, x + 4, 0);
        AddStop(barrel, 0, Hex(0x8a4a12));
        AddStop(barrel, 0.45, flash ? Rgb{1, 1, 1} : Hex(0xffe0a0));
        AddStop(barrel, 1, Hex(0x6a3008));
        cairo_set_source(cr, barrel);
        cairo_fill(cr);
        cairo_pattern_destroy(barrel);
        cairo_rectangle(cr, x - 5, top, 10, 3);
        SetColour(cr, colour::Amber);
        cairo_fill(cr);
        RadialGlow(cr, x, top, 8, colour::Amber, 0.7 * rise);
    }
}

// Draws three sagging lines, each wider and fainter than the one below: spans of 0.55, 0.67 and
// 0.79 of half, at alphas 0.9, 0.65 and 0.4 when fully open. Height, spacing and strength all grow
// with open, so the field unfolds out of the deck.
void MagnetField(cairo_t* cr, double cx, double half, double hullTop, double open, bool flash) {
    const Rgb c = flash ? Rgb{1, 1, 1} : colour::Lime;
    for (int i = 0; i < 3; ++i) {
        double y = hullTop + 2 - i * 3.2 * open;
        double span = half * (0.55 + 0.12 * i);
        SetColour(cr, c, (0.9 - 0.25 * i) * open);
        cairo_set_line_width(cr, 1.6);
        cairo_move_to(cr, cx - span, y - 4 * open);
        // The ends are lifted while the control points lie below y, which bends the line into a
        // shallow bowl.
        cairo_curve_to(cr, cx - span * 0.4, y + 2, cx + span * 0.4, y + 2, cx + span, y - 4 * open);
        cairo_stroke(cr);
    }
    for (double d : {-1.0, 1.0}) {
        double x = cx + d * half * 0.62;
        RoundedRect(cr, x - 5, hullTop - 5 * open, 10, 8 + 5 * open, 2);
        FillVertical(cr, hullTop - 5 * open, hullTop + 8, Lighter(c, 0.4), Darker(c, 0.5));
    }
}

void DrawPaddle(cairo_t* cr, double w, double h, const PaddleLook& look, double hullHeight) {
    double cx = w / 2, half = w * look.bodyWidth / 2;
    // Without launchers the hull is centred vertically, with equal space above and below.
    double hullBottom = (h + hullHeight) / 2;
    if (look.cannons > 0)
        hullBottom = h - (h - hullHeight) * 0.25;
    double hullTop = hullBottom - hullHeight;
    // The fittings are anchored at 20 percent of the hull height because the capsule itself starts
    // at 18 percent; the top of the hull box would leave them floating. Launchers go behind the
    // hull, the field in front.
    if (look.cannons > 0)
        Cannons(cr, cx, hullTop + hullHeight * 0.2, look.cannons, look.flash);
    Hull(cr, w, cx, half, hullTop, hullBottom, look.flash);
    if (look.magnet > 0)
        MagnetField(cr, cx, half, hullTop + hullHeight * 0.2, look.magnet, look.flash);
}

Picture Paddle(int index, double w, double h, PaddleLook look, double hullHeight) {
    // The look is captured by value because the returned picture outlives the arguments of this
    // call.
    return {index, w, h, [look, hullHeight](cairo_t* cr, double pw, double ph) {
                DrawPaddle(cr, pw, ph, look, hullHeight);
            }};
}

// A fireball strip: glowing blobs along the paddle's line, hot early and smoky late.
void DrawPaddleExplosion(cairo_t* cr, double w, double h, int frame) {
    // Runs from 0 at frame 0 to 1 at frame 4 and drives all the fading below. The seed changes
    // with the frame, so the blobs flicker instead of staying in place.
    const double t = frame / 4.0;
    Random random(100 + frame);
    const Rgb hot = Mix(Hex(0xfff6c8), colour::Orange, t);
    const Rgb cool = Mix(colour::Orange, Hex(0x3a1a2a), t);
    // Smoke goes under the fire. Its alpha grows with t, so frame 0 has none.
    for (int i = 0; i < 10; ++i) {
        double x = random.Range(w * 0.15, w * 0.85), y = h / 2 + random.Range(-h * 0.15, h * 0.15);
        RadialGlow(cr, x, y, random.Range(h * 0.3, h * 0.5), Hex(0x3a1830), 0.5 * t);
    }
    cairo_save(cr);
    // Overlapping blobs add up toward white heat here. The restore after the loop brings back
    // normal blending, which the dark fragments need.
    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    for (int i = 0; i < 26; ++i) {
        double x = random.Range(w * 0.12, w * 0.88), y = h / 2 + random.Range(-h * 0.18, h * 0.18);
        double r = random.Range(h * 0.18, h * 0.42) * (1 - 0.3 * t);
        RadialGlow(cr, x, y, r, i % 3 == 0 ? cool : hot, 0.8 * (1 - 0.6 * t));
    }
    cairo_restore(cr);
    // The central flash dies quickly through the square: 0.9, 0.51, 0.23, 0.06 and 0 over the five
    // frames.
    RadialGlow(cr, w / 2, h / 2, h * 0.6, Hex(0xfff6d8), 0.9 * (1 - t) * (1 - t));
    for (int i = 0; i < 22; ++i) {
        // Sparks stay between 0.2 and 0.48 of the picture's size from the centre, so their centres
        // remain inside it.
        double a = random.Range(0, 2 * M_PI), d = random.Range(0.2, 0.48);
        double x = w / 2 + std::cos(a) * w * d, y = h / 2 + std::sin(a) * h * d * 0.9;
        SetColour(cr, Hex(0xffe6a0), 0.9 * (1 - 0.4 * t));
        cairo_arc(cr, x, y, random.Range(1, 2.4), 0, 2 * M_PI);
        cairo_fill(cr);
    }
    // Hull fragments flung outward.
    for (int i = 0; i < 6; ++i) {
        // The factors -2.5 ... 2.5 spread the six pieces evenly. The outermost move from 0.2 w off
        // centre in the first frame to 0.45 w in the last.
        double x = w / 2 + (i - 2.5) * w * (0.08 + 0.1 * t),
               y = h / 2 + random.Range(-h * 0.3, h * 0.3);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, random.Range(0, M_PI));
        RoundedRect(cr, -6, -2.5, 12, 5, 1.5);
        SetColour(cr, Hex(0x2c4f86), 1 - 0.6 * t);
        cairo_fill_preserve(cr);
        SetColour(cr, colour::Cyan, 0.8 * (1 - t));
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
}

// Painted from back to front: flame, fins, then the body, which hides the middle of the fins.
void DrawMissile(cairo_t* cr, double w, double h) {
    double cx = w / 2;
    RadialGlow(cr, cx, h - 8, 9, colour::Amber, 0.9);
    cairo_move_to(cr, cx - 3, h - 12);
    cairo_line_to(cr, cx, h - 1);
    cairo_line_to(cr, cx + 3, h - 12);
    FillVertical(cr, h - 12, h - 1, Rgb{1, 1, 1}, colour::Orange);
    // Fins.
    cairo_move_to(cr, cx - 4, h - 22);
    cairo_line_to(cr, cx - 8, h - 11);
    cairo_line_to(cr, cx + 8, h - 11);
    cairo_line_to(cr, cx + 4, h - 22);
    cairo_close_path(cr);
    SetColour(cr, colour::Magenta);
    cairo_fill(cr);
    // Body and nose.
    cairo_move_to(cr, cx, 2);
    cairo_curve_to(cr, cx + 5, 8, cx + 4.5, 12, cx + 4.5, 14);
    cairo_line_to(cr, cx + 4.5, h - 13);
    cairo_line_to(cr, cx - 4.5, h - 13);
    cairo_line_to(cr, cx - 4.5, 14);
    cairo_curve_to(cr, cx - 4.5, 12, cx - 5, 8, cx, 2);
    cairo_pattern_t* body = cairo_pattern_create_linear(cx - 4.5, 0, cx + 4.5, 0);
    AddStop(body, 0, Hex(0x7a8aa8));
    AddStop(body, 0.4, Rgb{1, 1, 1});
    AddStop(body, 1, Hex(0x4a5670));
    cairo_set_source(cr, body);
    cairo_fill(cr);
    cairo_pattern_destroy(body);
    cairo_rectangle(cr, cx - 4.5, 14, 9, 3);
    SetColour(cr, colour::Amber);
    cairo_fill(cr);
}

} // namespace

std::vector<Picture> BitaPack() {
    const PaddleLook normal{1.0, 0, 0, false};
    std::vector<Picture> pack;
    struct Form {
        // w and h size the normal picture, flashH is the flash picture's height and hull is the
        // hull's height inside the picture.
        double w, h, flashH, hull;
        PaddleLook look;
    };
    const Form forms[] = {{164, 48, 45, 46, normal},
                          {99, 48, 45, 46, normal},
                          {296, 48, 46, 46, normal},
                          {164, 67, 63, 46, {1.0, 1.0, 0, false}},
                          {164, 51, 48, 40, {1.0, 0, 1.0, false}}};
    for (int f = 0; f < 5; ++f) {
        PaddleLook flash = forms[f].look;
        flash.flash = true;
        pack.push_back(Paddle(2 * f, forms[f].w, forms[f].h, forms[f].look, forms[f].hull));
        // Even indexes hold the normal look and odd ones the flash. The hull shrinks to 94 percent
        // because flash pictures are mostly lower: 46 becomes 43.24, which fits in 45.
        pack.push_back(Paddle(2 * f + 1, forms[f].w, forms[f].flashH, flash, forms[f].hull * 0.94));
    }
    // Morph frames: group 1 toward the small form, 2 the wide, 3 the launcher, 4 the catcher.
    // Frame 3 of each group is loaded by the game but never shown.
    for (int r = 1; r <= 3; ++r) {
        double t = r / 3.0;
        // The picture stays 164 wide while the hull narrows to 0.87, 0.73 and 0.6 of it; the last
        // is 98.4, close to the small form's 99. The wide group changes the picture's width
        // instead. The four groups are added interleaved, so the index, not the position in the
        // list, identifies a picture.
        pack.push_back(Paddle(9 + r, 164, 48, {1.0 - 0.4 * t, 0, 0, false}, 46));
        const double wideW[] = {201, 243, 270};
        pack.push_back(Paddle(12 + r, wideW[r - 1], 49, normal, 46));
        pack.push_back(Paddle(15 + r, 164, 48, {1.0, t, 0, false}, 38));
        pack.push_back(Paddle(18 + r, 164, 48, {1.0, 0, t, false}, 36));
    }
    const double explosion[5][2] = {{397, 93}, {457, 86}, {530, 103}, {480, 106}, {416, 109}};
    for (int e = 0; e < 5; ++e)
        pack.push_back(
            {22 + e, explosion[e][0], explosion[e][1],
             [e](cairo_t* cr, double w, double h) { DrawPaddleExplosion(cr, w, h, e); }});
    pack.push_back({27, 18, 49, DrawMissile});
    return pack;
}

} // namespace datagen
