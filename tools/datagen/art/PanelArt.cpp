#include "PanelArt.h"

#include "Paint.h"
#include "Text.h"

#include <cmath>

namespace datagen {

namespace {

void CornerBrackets(cairo_t* cr, double x, double y, double w, double h, double len, Rgb c,
                    PanelEdge edge) {
    SetColour(cr, c, 0.95);
    cairo_set_line_width(cr, 2.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
    const double pts[4][4] = {
        {x, y, 1, 1}, {x, y + h, 1, -1}, {x + w, y, -1, 1}, {x + w, y + h, -1, -1}};
    const int corners = edge == PanelEdge::Closed ? 4 : 2;
    for (int i = 0; i < corners; ++i) {
        const auto& p = pts[i];
        cairo_move_to(cr, p[0] + p[2] * len, p[1]);
        cairo_line_to(cr, p[0], p[1]);
        cairo_line_to(cr, p[0], p[1] + p[3] * len);
        cairo_stroke(cr);
    }
}

// The panel's outline: the chamfered rectangle, or for an open panel its top, left and bottom
// sides only, the top and bottom running straight on to x + w.
void PanelOutline(cairo_t* cr, double x, double y, double w, double h, double cut, PanelEdge edge) {
    if (edge == PanelEdge::Closed) {
        ChamferRect(cr, x, y, w, h, cut);
        return;
    }
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x + w, y);
    cairo_line_to(cr, x + cut, y);
    cairo_line_to(cr, x, y + cut);
    cairo_line_to(cr, x, y + h - cut);
    cairo_line_to(cr, x + cut, y + h);
    cairo_line_to(cr, x + w, y + h);
}

void PanelBody(cairo_t* cr, double x, double y, double w, double h, double cut, PanelEdge edge) {
    PanelOutline(cr, x, y, w, h, cut, edge);
    cairo_close_path(cr);
}

void Caption(cairo_t* cr, const std::string& text, double x, double cy, double size = 24) {
    PlainText(cr, Face::Title, size, text, x, cy, Align::Left,
              Mix(colour::Ice, colour::Cyan, 0.35));
}

void Divider(cairo_t* cr, double x0, double x1, double y, Rgb c) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, 0, x1, 0);
    AddStop(p, 0, c, 0);
    AddStop(p, 0.2, c, 0.35);
    AddStop(p, 0.8, c, 0.35);
    AddStop(p, 1, c, 0);
    cairo_set_source(cr, p);
    cairo_rectangle(cr, x0, y - 0.5, x1 - x0, 1);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

} // namespace

void GlassPanel(cairo_t* cr, double x, double y, double w, double h, Rgb accent, PanelEdge edge) {
    const double cut = 22;
    auto body = [&](cairo_t* c) { PanelBody(c, x, y, w, h, cut, edge); };
    Glow(cr, 9, accent, 0.55, [&](cairo_t* m) {
        cairo_set_line_width(m, 4);
        PanelOutline(m, x, y, w, h, cut, edge);
        cairo_stroke(m);
    });
    body(cr);
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, y, 0, y + h);
    AddStop(fill, 0, Hex(0x18205a));
    AddStop(fill, 0.5, Hex(0x0c1236));
    AddStop(fill, 1, Hex(0x120a2e));
    cairo_set_source(cr, fill);
    cairo_fill(cr);
    cairo_pattern_destroy(fill);
    // Faint scan lines and a diagonal sheen.
    cairo_save(cr);
    body(cr);
    cairo_clip(cr);
    for (double sy = y + 3; sy < y + h; sy += 4) {
        SetColour(cr, colour::Cyan, 0.025);
        cairo_rectangle(cr, x, sy, w, 1);
        cairo_fill(cr);
    }
    cairo_pattern_t* sheen = cairo_pattern_create_linear(x, y, x + w * 0.6, y + h * 0.6);
    AddStop(sheen, 0, Rgb{1, 1, 1}, 0.07);
    AddStop(sheen, 0.5, Rgb{1, 1, 1}, 0.0);
    cairo_set_source(cr, sheen);
    cairo_paint(cr);
    cairo_pattern_destroy(sheen);
    cairo_restore(cr);
    PanelOutline(cr, x, y, w, h, cut, edge);
    SetColour(cr, Lighter(accent, 0.3), 0.9);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    const double inset = 5, openRun = edge == PanelEdge::Closed ? 2 * inset : inset;
    PanelOutline(cr, x + inset, y + inset, w - openRun, h - 2 * inset, cut - 2, edge);
    SetColour(cr, accent, 0.25);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    CornerBrackets(cr, x + 10, y + 10, w - 20, h - 20, 16, Lighter(accent, 0.4), edge);
}

void Slot(cairo_t* cr, double x, double y, double w, double h, Rgb accent) {
    RoundedRect(cr, x, y, w, h, h * 0.3);
    FillVertical(cr, y, y + h, Hex(0x03050f), Hex(0x0b1030), 0.92);
    RoundedRect(cr, x, y, w, h, h * 0.3);
    SetColour(cr, accent, 0.45);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    SetColour(cr, Rgb{0, 0, 0}, 0.5);
    cairo_rectangle(cr, x + h * 0.3, y + 1.5, w - h * 0.6, 1.5);
    cairo_fill(cr);
}

// The options panel lies at (325, 170) and runs 25 pixels past the screen's right edge; its
// contents stay left of x 790. Its row bands are 210-255, 260-300, 305-345, 345-425 and 430-545
// on screen. The country is printed centred near x 587 at y 402, the boss key at y 495.
void DrawOptionsPanel(cairo_t* cr, double w, double h) {
    GlassPanel(cr, 2, 2, w - 2, h - 4, colour::Cyan, PanelEdge::OpenRight);
    const double left = 28, right = 790 - 325;
    Caption(cr, "DISPLAY", left, 232 - 170);
    Divider(cr, 20, right, 257 - 170, colour::Cyan);
    Caption(cr, "MUSIC", left, 280 - 170);
    Divider(cr, 20, right, 302 - 170, colour::Cyan);
    Caption(cr, "SOUND EFFECTS", left, 325 - 170);
    Divider(cr, 20, right, 346 - 170, colour::Cyan);
    Caption(cr, "YOUR COUNTRY", left, 362 - 170);
    Slot(cr, 440 - 325, 388 - 170, 300, 29, colour::Cyan);
    Divider(cr, 20, right, 428 - 170, colour::Cyan);
    Caption(cr, "BOSS KEY", left, 455 - 170);
    PlainText(cr, Face::Body, 10, "hides the game at once", left + 92, 456 - 170, Align::Left,
              colour::Steel, 0.9);
    Slot(cr, 440 - 325, 481 - 170, 300, 29, colour::Cyan);
}

// The help panel lies at (325, 170); the page (323 x 241) sits at (405, 210) and the two page
// buttons below it, centred at (465, 500) and (690, 500).
void DrawHelpPanel(cairo_t* cr, double w, double h) {
    GlassPanel(cr, 2, 2, w - 2, h - 4, colour::Magenta, PanelEdge::OpenRight);
    const double px = 405 - 325, py = 210 - 170, pw = 323, ph = 241;
    Glow(cr, 6, colour::Magenta, 0.7, [&](cairo_t* m) {
        cairo_set_line_width(m, 3);
        cairo_rectangle(m, px - 4, py - 4, pw + 8, ph + 8);
        cairo_stroke(m);
    });
    cairo_rectangle(cr, px - 4, py - 4, pw + 8, ph + 8);
    SetColour(cr, colour::Night, 0.95);
    cairo_fill_preserve(cr);
    SetColour(cr, Lighter(colour::Magenta, 0.4));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // A question-mark badge on the left rail.
    double bx = px / 2 + 2, by = py + 40;
    RadialGlow(cr, bx, by, 26, colour::Magenta, 0.5);
    cairo_arc(cr, bx, by, 16, 0, 2 * M_PI);
    SetColour(cr, Hex(0x2a0f4a));
    cairo_fill_preserve(cr);
    SetColour(cr, colour::Magenta);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    PlainText(cr, Face::Title, 26, "?", bx, by, Align::Centre, Rgb{1, 1, 1});
    for (int i = 0; i < 6; ++i) {
        SetColour(cr, colour::Magenta, 0.25 + 0.1 * (i % 2));
        cairo_rectangle(cr, bx - 2, by + 30 + i * 26, 4, 14);
        cairo_fill(cr);
    }
}

// The score panel lies at (320, 120). Each of the ten lines is printed from x 487.5 at
// y 187.5 + 26.2 i: the name right-aligned in ten characters, two spaces, six digits.
void DrawScorePanel(cairo_t* cr, double w, double h) {
    GlassPanel(cr, 2, 2, w - 2, h - 4, colour::Amber, PanelEdge::OpenRight);
    const double ox = 320, oy = 120, step = 26.2, charW = 13.95;
    const double nameRight = 487.5 + 10 * charW - ox, scoreRight = 487.5 + 18 * charW - ox;
    PlainText(cr, Face::Title, 20, "PLAYER", nameRight - 4, 185 - oy, Align::Right, colour::Amber);
    PlainText(cr, Face::Title, 20, "SCORE", scoreRight - 4, 185 - oy, Align::Right, colour::Amber);
    Divider(cr, 40, w - 40, 197 - oy, colour::Amber);
    for (int i = 1; i <= 10; ++i) {
        double cy = 187.5 + step * i - oy;
        if (i % 2 == 1) {
            RoundedRect(cr, 70, cy - step / 2 + 1.5, w - 120, step - 3, 4);
            SetColour(cr, colour::Indigo, 0.55);
            cairo_fill(cr);
        }
        Rgb medal = i == 1 ? colour::Amber
                           : (i == 2 ? colour::Ice : (i == 3 ? Hex(0xd08a4a) : colour::Steel));
        PlainText(cr, Face::Title, i <= 3 ? 21 : 18, std::to_string(i) + ".", 120, cy, Align::Right,
                  medal);
    }
}

// The dialog (512 x 256) is centred on the screen: its questions are printed in red, one line
// at y 250 or three at y 212, 250 and 287, from x 230 to 520 at most; its Yes and No buttons are
// centred at (300, 350) and (500, 350).
void DrawDialogPanel(cairo_t* cr, double w, double h) {
    GlassPanel(cr, 2, 2, w - 4, h - 4, colour::Amber);
    const double ox = 144, oy = 172;
    const double x0 = 208 - ox, x1 = 592 - ox, y0 = 190 - oy, y1 = 310 - oy;
    RoundedRect(cr, x0, y0, x1 - x0, y1 - y0, 10);
    FillVertical(cr, y0, y1, Hex(0x05071a), Hex(0x0b0e2a));
    // A shadow under the top edge sinks the field into the panel.
    cairo_save(cr);
    RoundedRect(cr, x0, y0, x1 - x0, y1 - y0, 10);
    cairo_clip(cr);
    cairo_pattern_t* shade = cairo_pattern_create_linear(0, y0, 0, y0 + 10);
    AddStop(shade, 0, Rgb{0, 0, 0}, 0.6);
    AddStop(shade, 1, Rgb{0, 0, 0}, 0);
    cairo_set_source(cr, shade);
    cairo_rectangle(cr, x0, y0, x1 - x0, 10);
    cairo_fill(cr);
    cairo_pattern_destroy(shade);
    cairo_restore(cr);
    RoundedRect(cr, x0 + 0.5, y0 + 0.5, x1 - x0 - 1, y1 - y0 - 1, 10);
    SetColour(cr, colour::Amber, 0.35);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // Warning lamp on the left of the question.
    const double lx = x0 / 2 + 3, ly = (y0 + y1) / 2;
    RadialGlow(cr, lx, ly, 22, colour::Amber, 0.5);
    cairo_move_to(cr, lx, ly - 12);
    cairo_line_to(cr, lx + 12, ly + 9);
    cairo_line_to(cr, lx - 12, ly + 9);
    cairo_close_path(cr);
    SetColour(cr, colour::Amber);
    cairo_fill(cr);
    PlainText(cr, Face::Title, 17, "!", lx, ly + 1.5, Align::Centre, colour::Night);
    Divider(cr, 40, w - 40, 322 - oy, colour::Amber);
}

// The name entry lies at (150, 120): "Your score is" at y 200, the name's prompt at y 262,
// the name centred at (400, 304), "Your country:" at y 350, the country at (400, 391) and the
// OK and Cancel buttons centred at (300, 450) and (500, 450).
void DrawNameEntryPanel(cairo_t* cr, double w, double h) {
    GlassPanel(cr, 2, 2, w - 4, h - 4, colour::Magenta);
    const double ox = 150, oy = 120;
    NeonText(cr, Face::Title, 40, "NEW HIGH SCORE!", w / 2, 155 - oy, Align::Centre,
             colour::Magenta, Hex(0xfff0fb));
    Sparkle(cr, w / 2 - 150, 152 - oy, 8, colour::Amber, 0.9);
    Sparkle(cr, w / 2 + 150, 152 - oy, 8, colour::Amber, 0.9);
    Divider(cr, 40, w - 40, 230 - oy, colour::Magenta);
    Slot(cr, 250 - ox, 289 - oy, 300, 30, colour::Magenta);
    Slot(cr, 250 - ox, 376 - oy, 300, 30, colour::Magenta);
}

void DrawScreenTitle(cairo_t* cr, double w, double h, const std::string& title) {
    const double x = 55, cy = h * 0.45;
    UseFace(cr, Face::Title, 66);
    double tw = Measure(cr, title).width;
    cairo_rectangle(cr, 0, cy + 30, x + tw + 30, 3);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, x + tw + 30, 0);
    AddStop(p, 0, colour::Cyan, 0);
    AddStop(p, 0.3, colour::Cyan, 0.9);
    AddStop(p, 1, colour::Magenta, 0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    NeonText(cr, Face::Title, 66, title, x, cy, Align::Left, colour::Cyan, Hex(0xf0fcff));
    (void)w;
}

void DrawRowMark(cairo_t* cr, double w, double h) {
    const double y0 = h / 2 - 20, y1 = h / 2 + 20;
    cairo_rectangle(cr, 0, y0, w, y1 - y0);
    cairo_pattern_t* band = cairo_pattern_create_linear(0, 0, w, 0);
    AddStop(band, 0, colour::Cyan, 0.0);
    AddStop(band, 0.06, colour::Cyan, 0.38);
    AddStop(band, 0.6, colour::Cyan, 0.18);
    AddStop(band, 1, colour::Cyan, 0.0);
    cairo_set_source(cr, band);
    cairo_fill(cr);
    cairo_pattern_destroy(band);
    for (double y : {y0, y1 - 1.5}) {
        cairo_rectangle(cr, 0, y, w, 1.5);
        cairo_pattern_t* line = cairo_pattern_create_linear(0, 0, w, 0);
        AddStop(line, 0, colour::Cyan, 0);
        AddStop(line, 0.1, Lighter(colour::Cyan, 0.5), 0.9);
        AddStop(line, 0.9, colour::Cyan, 0.2);
        AddStop(line, 1, colour::Cyan, 0);
        cairo_set_source(cr, line);
        cairo_fill(cr);
        cairo_pattern_destroy(line);
    }
}

} // namespace datagen
