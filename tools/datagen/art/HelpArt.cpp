/*
 * Paints the six help pages onto a cairo context, with DrawHelpPage choosing the page function by
 * number. Each page first calls PageFrame, which fills the background, and then lays its content
 * on top. Positions are in page units from the top left. Text of unknown length goes through
 * Paragraph, which returns the y below its last line so that the next block can follow; KeyCap and
 * PadCap do the same sideways by returning their right edge. The facts about points, hits and
 * times are plain text here and do not follow the game's rules by themselves.
 */
#include "HelpArt.h"

#include "BonusArt.h"
#include "BrickArt.h"
#include "CreatureArt.h"
#include "Paint.h"
#include "Text.h"

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace datagen {

namespace {

// Inset of the content from the left and right edges; the pages also derive their text widths from
// it.
constexpr double Margin = 12;
const Rgb TextColour = Hex(0xdfe8ff);

// Has to come first on a page, because its background fills the whole rectangle. The total of 6 is
// written into the text, so another page means changing it here as well as in DrawHelpPage.
void PageFrame(cairo_t* cr, double w, double h, const char* title, int page) {
    cairo_rectangle(cr, 0, 0, w, h);
    FillVertical(cr, 0, h, Hex(0x0b1236), Hex(0x070a20));
    NeonText(cr, Face::Title, 26, title, Margin, 19, Align::Left, colour::Magenta, Hex(0xfff0fb),
             0.8);
    PlainText(cr, Face::Title, 14, std::to_string(page) + " / 6", w - Margin, 19, Align::Right,
              colour::Steel);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, 0);
    AddStop(p, 0, colour::Magenta, 0.9);
    AddStop(p, 1, colour::Cyan, 0.1);
    cairo_set_source(cr, p);
    // The rule ends at y 36.2, and the pages start their content at y 42 or lower.
    cairo_rectangle(cr, Margin, 35, w - 2 * Margin, 1.2);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// Wraps text into lines no wider than width at the current font; returns the y after the text.
double Paragraph(cairo_t* cr, const std::string& text, double x, double y, double width,
                 double size = 10.5, Face face = Face::Body, Rgb c = TextColour) {
    UseFace(cr, face, size);
    std::istringstream words(text);
    std::string word, line;
    // At the default size of 10.5, lines are 13.65 apart.
    const double lineHeight = size * 1.3;
    // Prints the gathered line, moves y down and empties the line. It works on the enclosing y,
    // which is how the returned value comes to lie below the text.
    auto flush = [&] {
        PlainText(cr, face, size, line, x, y, Align::Left, c);
        y += lineHeight;
        line.clear();
    };
    // Words are taken greedily. If "a b" fits and "a b c" does not, "a b" is printed and "c"
    // starts the next line. Reading by words also turns runs of spaces into single ones.
    while (words >> word) {
        std::string candidate = line.empty() ? word : line + " " + word;
        // The font is chosen again before each measurement, so the width does not depend on what
        // printing the previous line left selected.
        UseFace(cr, face, size);
        // The check for an empty line stops a blank line being printed when a single word is wider
        // than width; such a word gets a line of its own and sticks out.
        if (!line.empty() && Measure(cr, candidate).width > width)
            flush();
        line = line.empty() ? word : line + " " + word;
    }
    // The last line has not been printed yet. With empty text nothing is printed and y comes back
    // unchanged.
    if (!line.empty())
        flush();
    return y;
}

// A key cap with its label, returning its right edge.
double KeyCap(cairo_t* cr, const std::string& label, double x, double cy) {
    // The cap's width comes from measuring the label, so face and size must match those used to
    // print it below. The extra 9 leaves 4.5 on either side.
    UseFace(cr, Face::BodyBold, 9);
    double w = Measure(cr, label).width + 9;
    RoundedRect(cr, x, cy - 8, w, 16, 3);
    FillVertical(cr, cy - 8, cy + 8, Hex(0x3a4a80), Hex(0x1a2250));
    // The outline is laid down again for the stroke, as the first one went into the fill.
    RoundedRect(cr, x, cy - 8, w, 16, 3);
    SetColour(cr, colour::Cyan, 0.8);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    PlainText(cr, Face::BodyBold, 9, label, x + w / 2, cy, Align::Centre, Rgb{1, 1, 1});
    return x + w;
}

// A game controller's control, in the places SDL's mapping gives every pad (an Xbox pad's).
enum class PadShape {
    Face,  // a round face button with its letter
    Pill,  // a shoulder button, Start or Back
    Cross, // the d-pad
    Stick, // the left stick
};

struct PadControl {
    PadShape shape;
    // Printed for Face and Pill. Cross and Stick are recognised by shape, and their rows pass an
    // empty string.
    const char* label;
};

// A controller's button beside the keys, returning its right edge.
double PadCap(cairo_t* cr, PadControl control, double x, double cy) {
    UseFace(cr, Face::BodyBold, 8);
    // A pill grows with its label; the other shapes fit a box 16 wide, with x as its left edge and
    // cy as its middle.
    const double w = control.shape == PadShape::Pill ? Measure(cr, control.label).width + 12 : 16;
    // Builds the path without painting it, so the same outline can be used once for the fill and
    // once for the stroke.
    const auto shape = [&] {
        switch (control.shape) {
        case PadShape::Face:
        case PadShape::Stick:
            cairo_arc(cr, x + 8, cy, 8, 0, 2 * M_PI);
            break;
        case PadShape::Pill:
            RoundedRect(cr, x, cy - 7, w, 14, 7);
            break;
        case PadShape::Cross: {
            // The twelve corners go round a cross in the 16 x 16 box, with arms 6 wide. x counts
            // from the box's left edge and y from its middle, which is why y runs from -8 to 8.
            const double arm[][2] = {{5, -8}, {11, -8}, {11, -3}, {16, -3}, {16, 3}, {11, 3},
                                     {11, 8}, {5, 8},   {5, 3},   {0, 3},   {0, -3}, {5, -3}};
            cairo_move_to(cr, x + arm[0][0], cy + arm[0][1]);
            for (const auto& corner : arm) {
                cairo_line_to(cr, x + corner[0], cy + corner[1]);
            }
            cairo_close_path(cr);
            break;
        }
        }
    };
    shape();
    FillVertical(cr, cy - 8, cy + 8, Hex(0x2a5a3a), Hex(0x12301c));
    shape();
    SetColour(cr, colour::Lime, 0.8);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    // The stick gets a filled dot in its ring and the cross stays bare. Pills print at size 8, the
    // size their width was measured with; a face button's fixed circle has room for 9.
    if (control.shape == PadShape::Stick) {
        cairo_arc(cr, x + 8, cy, 4, 0, 2 * M_PI);
        SetColour(cr, colour::Lime, 0.8);
        cairo_fill(cr);
    } else if (control.shape != PadShape::Cross) {
        PlainText(cr, Face::BodyBold, control.shape == PadShape::Pill ? 8 : 9, control.label,
                  x + w / 2, cy, Align::Centre, Rgb{1, 1, 1});
    }
    return x + w;
}

constexpr double PadColumn = 120; // the controller's buttons, after the keys
// Where the descriptions start, unless the caps in a row reach further.
constexpr double WhatColumn = 176;

void ControlRow(cairo_t* cr, std::vector<std::string> keys, std::vector<PadControl> pad,
                const std::string& what, double y) {
    double x = Margin;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        x = KeyCap(cr, keys[i], x, y) + 3;
    }
    // The columns are minimum positions: a row with wide keys pushes its controller buttons to the
    // right instead of overlapping them. With a cross and a stick starting at 120, x becomes 139
    // and then 158, and the description still starts at 176.
    x = std::max(x + 4, PadColumn);
    for (const PadControl& control : pad) {
        x = PadCap(cr, control, x, y) + 3;
    }
    PlainText(cr, Face::Body, 10.5, what, std::max(x + 4, WhatColumn), y, Align::Left, TextColour);
}

void HowToPlay(cairo_t* cr, double w, double h) {
    PageFrame(cr, w, h, "HOW TO PLAY", 1);
    double y = Paragraph(cr,
                         "Keep the ball in play with your paddle and break every brick. Creatures "
                         "freed from bricks must go too. Beat the clock: the time left is added "
                         "to your score.",
                         Margin, 50, w - 2 * Margin);
    // The rows hang from the end of the paragraph, so a longer text moves them all down. They are
    // 22 apart and the key caps 16 high, which leaves 6 between them.
    y += 8;
    ControlRow(cr, {"LEFT", "RIGHT"}, {{PadShape::Cross, ""}, {PadShape::Stick, ""}},
               "steer (or the mouse)", y);
    ControlRow(cr, {"SPACE", "CTRL", "CLICK"}, {{PadShape::Face, "A"}, {PadShape::Pill, "RB"}},
               "serve the ball, fire", y + 22);
    ControlRow(cr, {"P", "PAUSE"}, {{PadShape::Pill, "START"}}, "pause and play on", y + 44);
    ControlRow(cr, {"ESC"}, {{PadShape::Pill, "BACK"}}, "back to the menu", y + 66);
    ControlRow(cr, {"BOSS KEY"}, {}, "hide the game (Options)", y + 88);
    Paragraph(cr,
              "Menus: d-pad or stick moves, A chooses, B goes back. Your name: up and down "
              "pick a letter, left and right move, X erases, A is OK.",
              Margin, y + 106, w - 2 * Margin, 9, Face::Body, colour::Steel);
}

void Bonuses(cairo_t* cr, double w, double h) {
    PageFrame(cr, w, h, "BONUS CAPSULES", 2);
    // Ordered by bonus kind, with kind 1 first, so names[k - 1] must stay in step with the numbers
    // DrawBonus and BonusIsGood take.
    const char* names[] = {"Extra life",    "More time +15s", "Life lost",      "Less time -15s",
                           "Armoured ball", "Wide paddle",    "Fast balls",     "Catching paddle",
                           "Small paddle",  "Slow balls",     "Two more balls", "6 missiles"};
    for (int k = 1; k <= 12; ++k) {
        // Kinds fill the page row by row in two columns. Kind 8 has col 1 and row 3, so on a page
        // 323 wide it sits at x 169.5, y 126.
        int col = (k - 1) % 2, row = (k - 1) / 2;
        double x = Margin + col * (w / 2 - 4), y = 42 + row * 28;
        cairo_save(cr);
        cairo_translate(cr, x, y);
        // At this scale the 46 x 44 capsule takes about 25 x 24, which fits the row step of 28 and
        // the text offset of 30. The restore comes before the label so that the text is not scaled
        // too.
        cairo_scale(cr, 0.55, 0.55);
        DrawBonus(cr, 46, 44, k);
        cairo_restore(cr);
        PlainText(cr, Face::Body, 10, names[k - 1], x + 30, y + 12, Align::Left,
                  BonusIsGood(k) ? TextColour : Hex(0xffb0a0));
    }
    PlainText(cr, Face::Body, 9, "Catch them with the paddle. Good ones +100 (missiles +500),",
              Margin, h - 20, Align::Left, colour::Steel);
    PlainText(cr, Face::Body, 9, "striped ones cost 100. Paddle and ball effects last 15 s.",
              Margin, h - 9, Align::Left, colour::Steel);
}

void Bricks(cairo_t* cr, double w, double h) {
    PageFrame(cr, w, h, "BRICKS", 3);
    struct Row {
        int kind;
        const char* text;
    };
    // The kinds are the numbers handed to DrawBrick, except 0, which stands for the steel brick
    // and selects DrawFixedBrick in the loop.
    const Row rows[] = {{1, "Plain: breaks at once"},
                        {4, "2 lights: two hits"},
                        {5, "3 lights: three hits"},
                        {6, "4 lights: four hits"},
                        {7, "Jumper: hops aside, then breaks"},
                        {8, "Burster: splits into jumpers"},
                        {9, "Caged burster: two hits"},
                        {0, "Steel: never breaks"}};
    for (int i = 0; i < 8; ++i) {
        // Here the first column is filled before the second: entry 5 has col 1 and row 1. The
        // brick shrinks to 28 x 21, and the text beside it may wrap, as rows are 36 apart.
        int col = i / 4, row = i % 4;
        double x = Margin + col * (w / 2 - 2), y = 44 + row * 36;
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, 0.7, 0.7);
        if (rows[i].kind == 0)
            DrawFixedBrick(cr, 40, 30, 0);
        else
            DrawBrick(cr, 40, 30, rows[i].kind);
        cairo_restore(cr);
        Paragraph(cr, rows[i].text, x + 33, y + 5, w / 2 - 50, 9.5);
    }
    PlainText(cr, Face::Body, 9, "Every hit on a brick scores 10 points.", Margin, h - 8,
              Align::Left, colour::Steel);
}

void Creatures(cairo_t* cr, double w, double h) {
    PageFrame(cr, w, h, "CREATURES", 4);
    Paragraph(cr,
              "A breaking brick may free a creature. It roams the field until the ball or a "
              "missile has hit it enough. A level is not done while one is left.",
              Margin, 48, w - 2 * Margin, 10);
    // Width and height of each creature's picture, for kinds 1 ... 3; points and hits below follow
    // the same order.
    const double sizes[3][2] = {{48, 58}, {47, 56}, {56, 49}};
    const char* points[] = {"50", "75", "100"};
    const char* hits[] = {"2 hits", "3 hits", "4 hits"};
    for (int k = 1; k <= 3; ++k) {
        // The page is split into thirds with a creature in the middle of each, at about x 54, 162
        // and 269 on a page 323 wide.
        double cx = w * (k - 0.5) / 3;
        RadialGlow(cr, cx, 150, 34, colour::Violet, 0.6);
        cairo_save(cr);
        // 0.6 is half of the scale 1.2, so the enlarged creature is centred on (cx, 150). The move
        // comes before the scaling and is therefore in page units: a width of 48 is drawn 57.6
        // wide and starts 28.8 left of cx.
        cairo_translate(cr, cx - sizes[k - 1][0] * 0.6, 150 - sizes[k - 1][1] * 0.6);
        cairo_scale(cr, 1.2, 1.2);
        DrawCreature(cr, sizes[k - 1][0], sizes[k - 1][1], k, 2);
        cairo_restore(cr);
        NeonText(cr, Face::Title, 22, points[k - 1], cx, 204, Align::Centre, colour::Amber,
                 Hex(0xfff0c8), 0.7);
        PlainText(cr, Face::Body, 9.5, hits[k - 1], cx, 224, Align::Centre, colour::Steel);
    }
}

void Scoring(cairo_t* cr, double w, double h) {
    PageFrame(cr, w, h, "SCORING", 5);
    struct Line {
        const char* what;
        const char* points;
    };
    const Line lines[] = {{"Every brick hit", "+10"},    {"Creature destroyed", "+50 / 75 / 100"},
                          {"Good bonus caught", "+100"}, {"Missile capsule", "+500"},
                          {"Striped bonus", "-100"},     {"Each 1/4 second left", "+1"}};
    for (int i = 0; i < 6; ++i) {
        double y = 52 + i * 22;
        // Every other row gets a stripe 20 high, centred on its text and reaching 4 beyond it on
        // both sides.
        if (i % 2 == 0) {
            RoundedRect(cr, Margin - 4, y - 10, w - 2 * Margin + 8, 20, 4);
            SetColour(cr, colour::Indigo, 0.6);
            cairo_fill(cr);
        }
        PlainText(cr, Face::Body, 10.5, lines[i].what, Margin, y, Align::Left, TextColour);
        PlainText(cr, Face::BodyBold, 11, lines[i].points, w - Margin, y, Align::Right,
                  colour::Amber);
    }
    Paragraph(cr,
              "When the last brick falls, the clock runs down into your score. The score never "
              "drops below zero.",
              Margin, 190, w - 2 * Margin, 9.5, Face::Body, colour::Steel);
}

void LivesAndLevels(cairo_t* cr, double w, double h) {
    PageFrame(cr, w, h, "LIVES AND LEVELS", 6);
    // y is handed from one paragraph to the next, so a change in the wording moves what follows
    // without any new numbers.
    double y = Paragraph(cr,
                         "You have 3 lives, and never more than 3. A life is lost when the last "
                         "ball falls past the paddle, or when a striped heart is caught.",
                         Margin, 50, w - 2 * Margin);
    y = Paragraph(cr,
                  "Each level has a time limit of about 4 1/2 minutes (level 5: 5 1/2). When time "
                  "is up you lose a life and play the level again from the start.",
                  Margin, y + 6, w - 2 * Margin);
    y = Paragraph(cr,
                  "Clear the last level to win. A score in the top ten goes into the high-score "
                  "table, and you may send it to the world scores.",
                  Margin, y + 6, w - 2 * Margin);
    y = Paragraph(cr,
                  "Watch a game of the table again: Up/Down, then W, a click or X; hold Tab for "
                  "4x. Tab or Y shows the world's checked scores.",
                  Margin, y + 4, w - 2 * Margin, 9, Face::Body, colour::Steel);
    for (int i = 0; i < 3; ++i) {
        // The hearts sit 22 above the bottom edge, or lower if the text needs the room: they stay
        // at least 18 below the y it returned. They are 30 apart around the middle of the page.
        double hx = w / 2 - 30 + i * 30, hy = std::max(y + 18, h - 22.0);
        RadialGlow(cr, hx, hy, 14, colour::Red, 0.4);
        cairo_move_to(cr, hx, hy + 8);
        cairo_curve_to(cr, hx - 12, hy, hx - 8, hy - 10, hx, hy - 4);
        cairo_curve_to(cr, hx + 8, hy - 10, hx + 12, hy, hx, hy + 8);
        SetColour(cr, colour::Red);
        cairo_fill(cr);
    }
}

} // namespace

void DrawHelpPage(cairo_t* cr, double w, double h, int page) {
    // Page 6 is drawn by the default branch, as is any number without a case of its own.
    switch (page) {
    case 1:
        HowToPlay(cr, w, h);
        break;
    case 2:
        Bonuses(cr, w, h);
        break;
    case 3:
        Bricks(cr, w, h);
        break;
    case 4:
        Creatures(cr, w, h);
        break;
    case 5:
        Scoring(cr, w, h);
        break;
    default:
        LivesAndLevels(cr, w, h);
        break;
    }
}

} // namespace datagen
