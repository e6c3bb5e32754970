/*
 * Paints a button's plate, end ticks, optional arrow and label, in a resting or a hover state.
 * DrawButton takes its measures from the ButtonLook it is given, and the plate goes down first
 * because the rest lies on it. The functions at the end supply looks for the main menu, placed to
 * suit where each picture sits on the screen.
 */
#include "ButtonArt.h"

#include "Paint.h"
#include "Text.h"

namespace datagen {

namespace {

void ArrowPath(cairo_t* cr, double cx, double cy, double size, bool left) {
    double d = left ? -1 : 1;
    cairo_move_to(cr, cx + d * size * 0.5, cy);
    cairo_line_to(cr, cx - d * size * 0.4, cy - size * 0.55);
    cairo_line_to(cr, cx - d * size * 0.4, cy + size * 0.55);
    cairo_close_path(cr);
}

} // namespace

void DrawButton(cairo_t* cr, const ButtonLook& b, bool hover) {
    const double cut = b.h * 0.28;
    auto plate = [&](cairo_t* c) { ChamferRect(c, b.x, b.y, b.w, b.h, cut); };
    if (hover) {
        Glow(cr, b.h * 0.35, b.accent, 0.95, [&](cairo_t* m) {
            plate(m);
            cairo_fill(m);
        });
        BevelPlate(cr, plate, b.y, b.y + b.h, Mix(b.accent, colour::Violet, 0.35),
                   Lighter(b.accent, 0.6));
        // A bright sheen over the upper half.
        cairo_save(cr);
        plate(cr);
        cairo_clip(cr);
        cairo_rectangle(cr, b.x, b.y, b.w, b.h * 0.45);
        FillVertical(cr, b.y, b.y + b.h * 0.45, Rgb{1, 1, 1}, Rgb{1, 1, 1}, 0.18);
        cairo_restore(cr);
    } else {
        BevelPlate(cr, plate, b.y, b.y + b.h, Hex(0x16204f), Mix(colour::Cyan, colour::Navy, 0.35),
                   0.92);
    }
    // Tick marks at both ends, like the edge lights of a console.
    Rgb tick = hover ? Rgb{1, 1, 1} : colour::Cyan;
    SetColour(cr, tick, hover ? 0.95 : 0.7);
    cairo_rectangle(cr, b.x + cut * 0.35, b.y + b.h * 0.3, 2, b.h * 0.4);
    cairo_rectangle(cr, b.x + b.w - cut * 0.35 - 2, b.y + b.h * 0.3, 2, b.h * 0.4);
    cairo_fill(cr);

    double cx = b.x + b.w / 2, cy = b.y + b.h / 2;
    double arrowSize = b.textSize * 0.55;
    // Room left for the label: the main menu's column button has 296 - 20.72 - 8 = 267.28. An
    // arrow takes off twice its own size as well.
    double textWidth = b.w - 2 * cut - (b.arrow == Arrow::None ? 8 : arrowSize * 2 + 8);
    double size = FitSize(cr, Face::Title, b.textSize, b.label, textWidth);
    // The label moves away from the arrow by 0.7 of the arrow's size. That keeps the pair centred:
    // together they reach half the text's width plus 0.7 arrow sizes to either side of cx.
    double labelX = cx;
    if (b.arrow == Arrow::Left)
        labelX += arrowSize * 0.7;
    if (b.arrow == Arrow::Right)
        labelX -= arrowSize * 0.7;
    if (b.arrow != Arrow::None) {
        // Measure is given no face or size, so both have to be set on the context first.
        UseFace(cr, Face::Title, size);
        double half = Measure(cr, b.label).width / 2 + arrowSize * 0.9;
        double ax = b.arrow == Arrow::Left ? labelX - half : labelX + half;
        ArrowPath(cr, ax, cy, arrowSize, b.arrow == Arrow::Left);
        SetColour(cr, hover ? Rgb{1, 1, 1} : colour::Cyan, hover ? 1.0 : 0.85);
        cairo_fill(cr);
    }
    if (hover)
        NeonText(cr, Face::Title, size, b.label, labelX, cy, Align::Centre, Darker(b.accent, 0.3),
                 Rgb{1, 1, 1}, 0.8);
    else
        PlainText(cr, Face::Title, size, b.label, labelX, cy, Align::Centre,
                  Mix(colour::Ice, colour::Cyan, 0.25), 0.9);
}

ButtonLook MainMenuColumnButton(const std::string& label) {
    return {34, 48, 296, 37, label, 30, colour::Magenta};
}

// Button 7 sits at (-68, 20) and button 8 at (-55, -35); their visible, selectable parts are
// stacked in the screen's top-left corner: Subscribe above, Tell a Friend below.
ButtonLook TellAFriendButton() {
    // Both corner plates start at x = 8 on the screen: 76 - 68 here and 63 - 55 for Subscribe.
    // This one covers y 80 to 110, the other 12 to 42.
    return {76, 60, 144, 30, "TELL A FRIEND", 22, colour::Amber};
}
ButtonLook SubscribeButton() {
    return {63, 47, 144, 30, "SUBSCRIBE", 22, colour::Amber};
}

} // namespace datagen
