/*
 * Draws three animated creatures as vector shapes and packs them as five frames each. DrawCreature
 * turns a frame number into a motion parameter t from 0 to 1 and picks one of three procedures,
 * which derive their moving parts from t alone. Shapes are painted back to front, so later ones
 * hide the joints of earlier ones. Two of the creatures share Eye. EnemiesPack binds kind and
 * frame into the callables that are run later.
 */
#include "CreatureArt.h"

#include "Paint.h"

#include <cmath>

namespace datagen {

namespace {

// Paints an eyeball centred at x, y with radius r. A positive lookX turns the gaze right and a
// negative one left; lid is the fraction of the eye's height covered from the top, with 0 for
// fully open.
void Eye(cairo_t* cr, double x, double y, double r, double lookX, double lid, Rgb iris) {
    cairo_save(cr);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    cairo_pattern_t* white =
        cairo_pattern_create_radial(x - r * 0.3, y - r * 0.3, r * 0.1, x, y, r);
    AddStop(white, 0, Rgb{1, 1, 1});
    AddStop(white, 1, Hex(0xb8c4e0));
    cairo_set_source(cr, white);
    cairo_fill(cr);
    cairo_pattern_destroy(white);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    // Keeps iris, pupil, highlight and lid inside the eyeball. The restore further down lifts the
    // clip, so the outline can be stroked at its full width.
    cairo_clip(cr);
    cairo_arc(cr, x + lookX * r * 0.35, y + r * 0.1, r * 0.55, 0, 2 * M_PI);
    SetColour(cr, iris);
    cairo_fill(cr);
    // The pupil shifts by 0.4 r against 0.35 r for the iris, so it sits slightly off the iris
    // centre in the direction of the gaze.
    cairo_arc(cr, x + lookX * r * 0.4, y + r * 0.1, r * 0.27, 0, 2 * M_PI);
    SetColour(cr, Rgb{0, 0, 0});
    cairo_fill(cr);
    cairo_arc(cr, x + lookX * r * 0.35 - r * 0.2, y - r * 0.15, r * 0.14, 0, 2 * M_PI);
    SetColour(cr, Rgb{1, 1, 1});
    cairo_fill(cr);
    if (lid > 0) {
        // With a lid of 0.55 the rectangle reaches 1.1 r down from the top, just past the middle
        // of the eye.
        cairo_rectangle(cr, x - r, y - r, 2 * r, 2 * r * lid);
        SetColour(cr, Hex(0x1a3a10));
        cairo_fill(cr);
    }
    cairo_restore(cr);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    SetColour(cr, Rgb{0, 0, 0}, 0.6);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
}

// A floating jelly: its bell squeezes and its tentacles wave.
void Jelly(cairo_t* cr, double w, double h, double t) {
    const Rgb body = Hex(0x6cff5a);
    // bellW is half the bell's width. For a 48x58 picture it shrinks from 20.16 to 17.76 as t goes
    // from 0 to 1, while bellH grows from 17.4 to 19.72.
    double cx = w / 2, bellW = w * (0.42 - 0.05 * t), bellH = h * (0.3 + 0.04 * t);
    double top = h * 0.12 + 2 * t, base = top + bellH * 1.35;
    RadialGlow(cr, cx, top + bellH, w * 0.55, body, 0.35);
    // Tentacles go first and start 2 above the base, so the bell painted afterwards covers their
    // roots.
    for (int i = 0; i < 5; ++i) {
        double x0 = cx + (i - 2) * bellW * 0.38;
        // The 1.3 radian offset per tentacle keeps them from swaying in step. Half a sine period
        // passes over t, so each sway at t = 1 is the reverse of that at t = 0.
        double sway = std::sin(t * M_PI + i * 1.3) * 4;
        cairo_move_to(cr, x0, base - 2);
        cairo_curve_to(cr, x0 + sway, base + 8, x0 - sway, base + 16, x0 + sway * 0.8,
                       h - 3 - (i % 2) * 4);
        SetColour(cr, Lighter(body, 0.3), 0.85);
        cairo_set_line_width(cr, 2.4 - 0.2 * std::abs(i - 2));
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    cairo_move_to(cr, cx - bellW, base);
    cairo_curve_to(cr, cx - bellW * 1.1, top - bellH * 0.2, cx + bellW * 1.1, top - bellH * 0.2,
                   cx + bellW, base);
    // Scallops the lower edge from right to left. Each curve ends where the next begins: i = 4
    // ends at cx + 0.6 bellW, and i = 0 ends at cx - bellW, where the outline started.
    for (int i = 4; i >= 0; --i) {
        double x = cx - bellW + (i + 0.5) * bellW * 0.4;
        cairo_curve_to(cr, x + bellW * 0.15, base + 4, x - bellW * 0.15, base + 4, x - bellW * 0.2,
                       base);
    }
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_radial(cx - bellW * 0.3, top + bellH * 0.3, 1, cx,
                                                     top + bellH, bellW * 1.3);
    AddStop(p, 0, Lighter(body, 0.75), 0.95);
    AddStop(p, 0.6, body, 0.85);
    AddStop(p, 1, Darker(body, 0.5), 0.9);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    double eyeY = top + bellH * 0.85;
    // The gaze drifts from right to left, and the lid comes down only in the last frame, where t
    // is 1.
    Eye(cr, cx - bellW * 0.38, eyeY, 4.6, 0.5 - t, t > 0.9 ? 0.55 : 0, Hex(0x2a7a1a));
    Eye(cr, cx + bellW * 0.38, eyeY, 4.6, 0.5 - t, t > 0.9 ? 0.55 : 0, Hex(0x2a7a1a));
}

// A winged eye: the wings beat from high to low.
void WingEye(cairo_t* cr, double w, double h, double t) {
    const Rgb body = Hex(0xb04cff);
    double cx = w / 2, cy = h * 0.5 + 2 * t;
    RadialGlow(cr, cx, cy, w * 0.6, colour::Magenta, 0.3);
    // d mirrors the same wing to the left and right of the centre.
    for (double d : {-1.0, 1.0}) {
        // The tip moves from 0.42 h above the body centre to 0.2 h below it; at a height of 56
        // that is from -23.52 to +11.2.
        double tipY = cy - h * 0.42 + t * h * 0.62;
        double tipX = cx + d * w * 0.49;
        cairo_move_to(cr, cx + d * 7, cy - 5);
        cairo_curve_to(cr, cx + d * w * 0.25, cy - h * 0.2 + t * 8, tipX - d * 4, tipY - 4, tipX,
                       tipY);
        cairo_curve_to(cr, tipX - d * 5, tipY + 6, cx + d * w * 0.3, cy + 4, cx + d * 6, cy + 5);
        cairo_close_path(cr);
        cairo_pattern_t* p = cairo_pattern_create_linear(cx, cy, tipX, tipY);
        AddStop(p, 0, Darker(body, 0.3));
        AddStop(p, 1, Lighter(colour::Magenta, 0.3));
        cairo_set_source(cr, p);
        // Preserving the path lets the stroke below outline the same wing.
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(p);
        SetColour(cr, Lighter(colour::Magenta, 0.5), 0.8);
        cairo_set_line_width(cr, 0.9);
        cairo_stroke(cr);
    }
    // Tail.
    cairo_move_to(cr, cx, cy + 10);
    // The sideways offsets change sign over t, 5 to -5 for the first control point and 2 to -2 for
    // the end, so the last frame bends the tail the opposite way.
    cairo_curve_to(cr, cx + 5 - 10 * t, cy + 18, cx - 5 + 10 * t, cy + 22, cx + 2 - 4 * t, h - 2);
    SetColour(cr, body);
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
    // The body comes after wings and tail to cover the places where they join.
    cairo_arc(cr, cx, cy, 11.5, 0, 2 * M_PI);
    FillVertical(cr, cy - 12, cy + 12, Lighter(body, 0.4), Darker(body, 0.45));
    // The sine gives 0, 0.6, 0, -0.6, 0 over the five frames: a glance right, then left.
    Eye(cr, cx, cy, 8.2, std::sin(t * M_PI * 2) * 0.6, 0, Hex(0xff3c8a));
}

// A crawling drone: its legs step and its visor light sweeps.
void Crawler(cairo_t* cr, double w, double h, double t) {
    const Rgb shell = Hex(0xff8a2a);
    double cx = w / 2, cy = h * 0.48;
    RadialGlow(cr, cx, cy, w * 0.5, colour::Amber, 0.3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 3; ++i)
        for (double d : {-1.0, 1.0}) {
            // Phase runs from -1 to 1 for the outer leg pairs and from 1 to -1 for the middle one.
            // At t = 0.25 they are at -0.5 and 0.5.
            double phase = (i % 2 == 0 ? t : 1 - t) * 2 - 1;
            double hipX = cx + d * (9 + i * 2), hipY = cy + 2 + (i - 1) * 5;
            double kneeX = hipX + d * 8, kneeY = hipY - 6 + phase * 3;
            // The factor i - 1 is 0 for the middle pair, whose feet stay at h - 4. It is -1 and 1
            // for the other pairs, so with d diagonal feet move together and neighbours move
            // oppositely.
            double footX = kneeX + d * 4.5,
                   footY = h - 4 - (i == 1 ? 0 : 6) + phase * 3 * d * (i - 1);
            cairo_move_to(cr, hipX, hipY);
            cairo_line_to(cr, kneeX, kneeY);
            cairo_line_to(cr, footX, footY);
            SetColour(cr, Hex(0x5a2a10));
            cairo_set_line_width(cr, 3.2);
            // A wide dark stroke under a thin light one on the same path gives the leg a dark
            // edge.
            cairo_stroke_preserve(cr);
            SetColour(cr, Lighter(shell, 0.3));
            cairo_set_line_width(cr, 1.4);
            cairo_stroke(cr);
        }
    // The circle is flattened to an ellipse by the scale, which is undone before filling; the path
    // keeps its shape, and the gradient is laid out in unscaled coordinates.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 1, 0.78);
    cairo_arc(cr, 0, 0, 15, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_pattern_t* p = cairo_pattern_create_radial(cx - 5, cy - 7, 1, cx, cy, 16);
    AddStop(p, 0, Hex(0xffe0a0));
    AddStop(p, 0.5, shell);
    AddStop(p, 1, Hex(0x6a2a08));
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // Visor with a sweeping light.
    RoundedRect(cr, cx - 10, cy - 4, 20, 7, 3.5);
    SetColour(cr, Hex(0x1a0808));
    cairo_fill(cr);
    // Sweeps from cx - 7 to cx + 7, which keeps the lamp within the 20-wide visor.
    double lx = cx - 7 + 14 * t;
    RadialGlow(cr, lx, cy - 0.5, 6, colour::Red, 0.95);
    cairo_arc(cr, lx, cy - 0.5, 2, 0, 2 * M_PI);
    SetColour(cr, Hex(0xffd0d0));
    cairo_fill(cr);
    // Antennae.
    for (double d : {-1.0, 1.0}) {
        cairo_move_to(cr, cx + d * 5, cy - 10);
        cairo_line_to(cr, cx + d * (9 + 2 * t), 3 + 2 * t);
        SetColour(cr, Hex(0x5a2a10));
        cairo_set_line_width(cr, 1.4);
        cairo_stroke(cr);
        RadialGlow(cr, cx + d * (9 + 2 * t), 3 + 2 * t, 4, colour::Amber, 0.9);
    }
}

} // namespace

// Frames 0 to 4 map to t = 0, 0.25, 0.5, 0.75 and 1. A kind other than 1 or 2 draws the crawler.
void DrawCreature(cairo_t* cr, double w, double h, int kind, int frame) {
    double t = frame / 4.0;
    if (kind == 1)
        Jelly(cr, w, h, t);
    else if (kind == 2)
        WingEye(cr, w, h, t);
    else
        Crawler(cr, w, h, t);
}

std::vector<Picture> EnemiesPack() {
    // Rows are kinds 1 to 3, each a width and height in layout pixels.
    const double sizes[3][2] = {{48, 58}, {47, 56}, {56, 49}};
    std::vector<Picture> pack;
    // Gives each kind five consecutive indices: kind 2, frame 3 lands at 5 * 1 + 3 = 8. The lambda
    // copies k and f because drawing happens after the loops have ended.
    for (int k = 1; k <= 3; ++k)
        for (int f = 0; f < 5; ++f)
            pack.push_back(
                {5 * (k - 1) + f, sizes[k - 1][0], sizes[k - 1][1],
                 [k, f](cairo_t* cr, double w, double h) { DrawCreature(cr, w, h, k, f); }});
    return pack;
}

} // namespace datagen
