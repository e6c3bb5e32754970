/*
 * Draws the capsules with cairo and packs them as pictures. DrawBonus lays the layers from back to
 * front: glow, body, stripes if the kind is bad, lens, symbol and gloss. The kind number picks
 * colour, stripes and symbol in separate places, so a change to a kind has to reach CapsuleColour,
 * BonusIsGood and Symbol together. The symbol helpers paint in whatever colour the context holds,
 * which lets one drawing serve for both the symbol's glow and its white face.
 */
#include "BonusArt.h"

#include "Paint.h"
#include "Text.h"

#include <cmath>
#include <functional>

namespace datagen {

namespace {

// Good capsules are cool (green, blue, violet), bad ones all red, so the colour alone tells
// which to catch; the symbol tells the kind.
Rgb CapsuleColour(int kind) {
    switch (kind) {
    case 1:
        return Hex(0x22d47a); // extra life
    case 2:
        return Hex(0x1ec8e8); // more time
    case 3:
        return Hex(0xe8252f); // life lost
    case 4:
        return Hex(0xf2541b); // less time
    case 5:
        return Hex(0x5a7ad8); // armoured balls
    case 6:
        return Hex(0x2a8cff); // wide paddle
    case 7:
        return Hex(0x19b8b0); // fast balls
    case 8:
        return Hex(0x8a5cf0); // catching paddle
    case 9:
        return Hex(0xd41c64); // small paddle
    case 10:
        return Hex(0xc43a14); // slow balls
    case 11:
        return Hex(0x3aa0ff); // two more balls
    // Kind 12 ends here, and so does any number outside 1 to 12.
    default:
        return Hex(0x6a48ff); // missiles
    }
}

// Leaves a closed path and paints nothing, so the caller fills it. The outline runs from the
// bottom point up the left lobe to the notch, then down the right as its mirror: with s = 8 the
// point lies 6 below cy and the notch 2.8 above it.
void Heart(cairo_t* cr, double cx, double cy, double s) {
    cairo_move_to(cr, cx, cy + s * 0.75);
    cairo_curve_to(cr, cx - s * 1.2, cy, cx - s * 0.8, cy - s * 0.9, cx, cy - s * 0.35);
    cairo_curve_to(cr, cx + s * 0.8, cy - s * 0.9, cx + s * 1.2, cy, cx, cy + s * 0.75);
    cairo_close_path(cr);
}

void Clock(cairo_t* cr, double cx, double cy, double r) {
    cairo_set_line_width(cr, 2);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_stroke(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx, cy - r * 0.65);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + r * 0.5, cy + r * 0.15);
    cairo_stroke(cr);
}

void Sign(cairo_t* cr, double cx, double cy, bool plus) {
    cairo_arc(cr, cx, cy, 5, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_save(cr);
    SetColour(cr, colour::Night);
    cairo_rectangle(cr, cx - 3, cy - 0.9, 6, 1.8);
    // Both bars run the same way round, so the default winding rule fills their crossing too; the
    // even-odd rule would leave a hole in the middle of the plus.
    if (plus)
        cairo_rectangle(cr, cx - 0.9, cy - 3, 1.8, 6);
    cairo_fill(cr);
    cairo_restore(cr);
}

void Ball(cairo_t* cr, double cx, double cy, double r) {
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_fill(cr);
}

// dir is 1 for an arrow pointing right and -1 for left. A tip at cx + 12 with size 5 puts the base
// at cx + 7, one pixel clear of the wide paddle's bar, which ends at cx + 6.
void HArrow(cairo_t* cr, double tipX, double cy, double dir, double size) {
    cairo_move_to(cr, tipX, cy);
    cairo_line_to(cr, tipX - dir * size, cy - size * 0.8);
    cairo_line_to(cr, tipX - dir * size, cy + size * 0.8);
    cairo_close_path(cr);
    cairo_fill(cr);
}

// Runs twice for each capsule, so it leaves the main colour to the caller: parts in another colour
// sit between a save and a restore.
void Symbol(cairo_t* cr, int kind, double cx, double cy) {
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    switch (kind) {
    case 1:
        Heart(cr, cx - 1.5, cy + 0.5, 8);
        cairo_fill(cr);
        Sign(cr, cx + 7.5, cy - 5, true);
        break;
    case 3:
        Heart(cr, cx, cy + 0.5, 8.5);
        cairo_fill(cr);
        cairo_save(cr);
        SetColour(cr, Hex(0x5a0a10));
        cairo_set_line_width(cr, 1.8);
        cairo_move_to(cr, cx + 0.5, cy - 3);
        cairo_line_to(cr, cx - 2, cy + 0.5);
        cairo_line_to(cr, cx + 2, cy + 2.5);
        cairo_line_to(cr, cx - 0.5, cy + 6.5);
        cairo_stroke(cr);
        cairo_restore(cr);
        break;
    case 2:
    case 4:
        Clock(cr, cx - 2, cy + 1, 8);
        Sign(cr, cx + 8, cy - 6, kind == 2);
        break;
    case 5:
        cairo_move_to(cr, cx, cy - 9);
        cairo_line_to(cr, cx + 8, cy - 6);
        cairo_curve_to(cr, cx + 8, cy + 3, cx + 4, cy + 7, cx, cy + 9.5);
        cairo_curve_to(cr, cx - 4, cy + 7, cx - 8, cy + 3, cx - 8, cy - 6);
        cairo_close_path(cr);
        cairo_fill(cr);
        cairo_save(cr);
        SetColour(cr, CapsuleColour(5));
        Star(cr, cx, cy, 5, 4.2, 1.8);
        cairo_fill(cr);
        cairo_restore(cr);
        break;
    case 6:
        cairo_rectangle(cr, cx - 6, cy - 2, 12, 4);
        cairo_fill(cr);
        HArrow(cr, cx + 12, cy, 1, 5);
        HArrow(cr, cx - 12, cy, -1, 5);
        break;
    case 9:
        cairo_rectangle(cr, cx - 3, cy - 2, 6, 4);
        cairo_fill(cr);
        HArrow(cr, cx - 5, cy, 1, 5);
        HArrow(cr, cx + 5, cy, -1, 5);
        cairo_rectangle(cr, cx - 13, cy - 6, 2, 12);
        cairo_rectangle(cr, cx + 11, cy - 6, 2, 12);
        cairo_fill(cr);
        break;
    case 7:
        Ball(cr, cx + 5, cy, 5.5);
        cairo_set_line_width(cr, 2);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        // The middle streak starts at cx - 12 and the outer two at cx - 9; all end at cx - 3,
        // short of the ball's left edge at cx - 0.5.
        for (int i = -1; i <= 1; ++i) {
            cairo_move_to(cr, cx - 12 + std::abs(i) * 3, cy + i * 4);
            cairo_line_to(cr, cx - 3, cy + i * 4);
        }
        cairo_stroke(cr);
        break;
    case 10: {
        // A snail: the slow ball.
        cairo_set_line_width(cr, 2);
        cairo_move_to(cr, cx - 11, cy + 7);
        cairo_line_to(cr, cx + 11, cy + 7);
        cairo_stroke(cr);
        cairo_arc(cr, cx, cy, 6.5, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_save(cr);
        SetColour(cr, CapsuleColour(10));
        cairo_set_line_width(cr, 1.5);
        // Two turns of a spiral, its radius growing from 0.5 to about 5.5, inside the shell's 6.5.
        // The fill above emptied the path, so the first cairo_line_to only sets the starting
        // point.
        for (double a = 0; a < 4 * M_PI; a += 0.2) {
            double r = 0.5 + a * 0.4;
            cairo_line_to(cr, cx + std::cos(a) * r, cy + std::sin(a) * r);
        }
        cairo_stroke(cr);
        cairo_restore(cr);
        cairo_move_to(cr, cx + 6, cy + 6);
        cairo_line_to(cr, cx + 12, cy + 6);
        cairo_line_to(cr, cx + 11, cy - 2);
        cairo_close_path(cr);
        cairo_fill(cr);
        break;
    }
    case 11:
        Ball(cr, cx, cy - 5, 4.5);
        Ball(cr, cx - 6, cy + 4.5, 4.5);
        Ball(cr, cx + 6, cy + 4.5, 4.5);
        break;
    case 8:
        cairo_set_line_width(cr, 5);
        cairo_arc_negative(cr, cx, cy - 1, 7, M_PI, 0);
        cairo_stroke(cr);
        cairo_rectangle(cr, cx - 9.5, cy - 1, 5, 8);
        cairo_rectangle(cr, cx + 4.5, cy - 1, 5, 8);
        cairo_fill(cr);
        cairo_save(cr);
        SetColour(cr, Hex(0xff5a6a));
        cairo_rectangle(cr, cx - 9.5, cy + 4, 5, 3);
        cairo_rectangle(cr, cx + 4.5, cy + 4, 5, 3);
        cairo_fill(cr);
        cairo_restore(cr);
        break;
    default: {
        // A rocket climbing to the right.
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, M_PI / 4);
        cairo_move_to(cr, 0, -11);
        cairo_curve_to(cr, 4, -7, 4, -2, 3.5, 5);
        cairo_line_to(cr, -3.5, 5);
        cairo_curve_to(cr, -4, -2, -4, -7, 0, -11);
        cairo_fill(cr);
        cairo_move_to(cr, -3.5, 1);
        cairo_line_to(cr, -7, 8);
        cairo_line_to(cr, 7, 8);
        cairo_line_to(cr, 3.5, 1);
        cairo_fill(cr);
        SetColour(cr, colour::Amber);
        cairo_move_to(cr, -2.5, 6);
        cairo_line_to(cr, 0, 12);
        cairo_line_to(cr, 2.5, 6);
        cairo_fill(cr);
        cairo_restore(cr);
        break;
    }
    }
}

// The sign of a bad capsule, read without colour: dark warning stripes across its body, around
// the lens. A good capsule's body is smooth.
void WarningStripes(cairo_t* cr, double w, double h, const std::function<void(cairo_t*)>& shape) {
    constexpr double Period = 8, Stripe = 3.6;
    cairo_save(cr);
    shape(cr);
    cairo_clip(cr);
    // Circle and rectangle together under the even-odd rule leave only the area outside the
    // circle. At h = 44 its radius is 16.02 against the lens's 14.52, so a rim of 1.5 around the
    // lens stays plain.
    cairo_arc_negative(cr, w / 2, h / 2, h * 0.33 + 1.5, 2 * M_PI, 0);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_clip(cr);
    // Each stripe leans h to the right on its way up, so the first starts at -h: its foot is
    // outside the picture, but its top reaches the corner at x = 0.
    for (double x = -h; x < w + h; x += Period) {
        cairo_move_to(cr, x, h);
        cairo_line_to(cr, x + h, 0);
        cairo_line_to(cr, x + h + Stripe, 0);
        cairo_line_to(cr, x + Stripe, h);
        cairo_close_path(cr);
    }
    SetColour(cr, colour::Night, 0.62);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_fill(cr);
    // A clip can only shrink, so this restore is what opens the middle again for the lens and the
    // symbol.
    cairo_restore(cr);
}

} // namespace

// Any number but these four counts as good, even one outside 1 to 12. The four have to stay the
// ones with red shades in CapsuleColour.
bool BonusIsGood(int kind) {
    return kind != 3 && kind != 4 && kind != 9 && kind != 10;
}

void DrawBonus(cairo_t* cr, double w, double h, int kind) {
    const Rgb c = CapsuleColour(kind);
    // Set in by 3 on each side, which leaves the glow some room inside the picture. It is a
    // function because a fill or clip uses up the path and several layers need it afresh.
    auto shape = [&](cairo_t* x) { RoundedRect(x, 3, 3, w - 6, h - 6, 12); };
    Glow(cr, 3, c, 0.9, [&](cairo_t* m) {
        shape(m);
        cairo_fill(m);
    });
    BevelPlate(cr, shape, 3, h - 3, c, Darker(c, 0.65));
    if (!BonusIsGood(kind))
        WarningStripes(cr, w, h, shape);
    // A dark lens for the symbol, and a glass highlight over everything.
    cairo_arc(cr, w / 2, h / 2, h * 0.33, 0, 2 * M_PI);
    cairo_pattern_t* lens = cairo_pattern_create_radial(w / 2, h / 2, 1, w / 2, h / 2, h * 0.33);
    AddStop(lens, 0, Darker(c, 0.55), 0.9);
    AddStop(lens, 1, Darker(c, 0.8), 0.95);
    cairo_set_source(cr, lens);
    cairo_fill(cr);
    // The context keeps its own reference to the pattern, so ours can be dropped here.
    cairo_pattern_destroy(lens);
    cairo_arc(cr, w / 2, h / 2, h * 0.33, 0, 2 * M_PI);
    SetColour(cr, Lighter(c, 0.5), 0.8);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    Glow(cr, 2, Lighter(c, 0.4), 1.0, [&](cairo_t* m) { Symbol(m, kind, w / 2, h / 2); });
    SetColour(cr, Rgb{1, 1, 1});
    Symbol(cr, kind, w / 2, h / 2);
    RoundedRect(cr, 7, 5, w - 14, h * 0.28, 8);
    cairo_pattern_t* gloss = cairo_pattern_create_linear(0, 5, 0, 5 + h * 0.28);
    AddStop(gloss, 0, Rgb{1, 1, 1}, 0.45);
    AddStop(gloss, 1, Rgb{1, 1, 1}, 0.05);
    cairo_set_source(cr, gloss);
    cairo_fill(cr);
    cairo_pattern_destroy(gloss);
}

// Index 0 holds kind 1 and index 11 kind 12. Each drawing function copies kind, since the loop
// variable does not outlive the loop.
std::vector<Picture> BonusesPack() {
    std::vector<Picture> pack;
    for (int kind = 1; kind <= 12; ++kind)
        pack.push_back({kind - 1, 46, 44,
                        [kind](cairo_t* cr, double w, double h) { DrawBonus(cr, w, h, kind); }});
    return pack;
}

} // namespace datagen
