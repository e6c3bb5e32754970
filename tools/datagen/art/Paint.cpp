/*
 * Supplies the drawing helpers that the pictures are built from: path builders, gradient fills,
 * blurred glows, bevelled plates and a small random generator. Path builders only add an outline
 * and leave filling to the caller, while the painting helpers fill or stroke and use up the path.
 * Glow and plate take the shape as a function, because it has to be drawn on another context or
 * between other steps.
 */
#include "Paint.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace datagen {

void SetColour(cairo_t* cr, Rgb c, double alpha) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void AddStop(cairo_pattern_t* pattern, double offset, Rgb c, double alpha) {
    cairo_pattern_add_color_stop_rgba(pattern, offset, c.r, c.g, c.b, alpha);
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
    // Limits the radius to half the shorter side, so an oversized value gives a capsule instead of
    // crossing arcs.
    radius = std::min({radius, w / 2, h / 2});
    // Starts a fresh subpath; otherwise cairo would draw a line from the current point to the
    // first arc. The arcs run clockwise from the top right, and cairo joins them with the straight
    // sides.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - radius, y + radius, radius, -M_PI / 2, 0);
    cairo_arc(cr, x + w - radius, y + h - radius, radius, 0, M_PI / 2);
    cairo_arc(cr, x + radius, y + h - radius, radius, M_PI / 2, M_PI);
    cairo_arc(cr, x + radius, y + radius, radius, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

// The cut is used as given, so it must not exceed half the shorter side or the edges cross.
void ChamferRect(cairo_t* cr, double x, double y, double w, double h, double cut) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x + cut, y);
    cairo_line_to(cr, x + w - cut, y);
    cairo_line_to(cr, x + w, y + cut);
    cairo_line_to(cr, x + w, y + h - cut);
    cairo_line_to(cr, x + w - cut, y + h);
    cairo_line_to(cr, x + cut, y + h);
    cairo_line_to(cr, x, y + h - cut);
    cairo_line_to(cr, x, y + cut);
    cairo_close_path(cr);
}

void Star(cairo_t* cr, double cx, double cy, int points, double outer, double inner,
          double rotation) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Vertices alternate between outer and inner radius, half a point apart: 45 degrees for
        // four points. Subtracting a quarter turn makes the first point face up when rotation is
        // 0.
        double a = rotation + i * M_PI / points - M_PI / 2;
        double r = i % 2 == 0 ? outer : inner;
        cairo_line_to(cr, cx + std::cos(a) * r, cy + std::sin(a) * r);
    }
    cairo_close_path(cr);
}

void FillVertical(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, double alpha) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    AddStop(p, 0, top, alpha);
    AddStop(p, 1, bottom, alpha);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // The context holds its own reference to the source, so the local one can be released.
    cairo_pattern_destroy(p);
}

// The alpha drops to 45 percent at about a third of the radius and to 0 at the rim, leaving no
// visible edge. Call it with no path pending, since the arc would join on to it and be filled too.
void RadialGlow(cairo_t* cr, double cx, double cy, double radius, Rgb c, double alpha) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
    AddStop(p, 0, c, alpha);
    AddStop(p, 0.35, c, alpha * 0.45);
    AddStop(p, 1, c, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void SoftLine(cairo_t* cr, double x0, double y0, double x1, double y1, double width, Rgb c,
              double alpha) {
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Goes from wide and faint to narrow and strong: 5.8 times the width at a twelfth of the
    // alpha, 2.8 times at an eighth, then the line itself at full alpha.
    for (int i = 3; i >= 1; --i) {
        SetColour(cr, c, alpha * (i == 1 ? 1.0 : 0.25 / i));
        cairo_set_line_width(cr, width * i * i * 0.6 + width * 0.4);
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, x1, y1);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

namespace {

// One box-blur pass over a row or column of alpha values.
void BoxPass(std::vector<int>& line, int radius, std::vector<int>& scratch) {
    int n = static_cast<int>(line.size());
    scratch.assign(n, 0);
    long sum = 0;
    int window = 2 * radius + 1;
    // Positions beyond the ends repeat the edge value, so the line must not be empty. With radius
    // 1, {0, 90, 0} becomes {30, 30, 30}.
    for (int i = -radius; i <= radius; ++i)
        sum += line[std::clamp(i, 0, n - 1)];
    for (int i = 0; i < n; ++i) {
        scratch[i] = static_cast<int>(sum / window);
        // Slides the window by adding the value that enters and removing the one that leaves, so
        // the cost does not depend on the radius. It needs the unblurred values, hence the
        // separate output.
        sum += line[std::min(i + radius + 1, n - 1)] - line[std::max(i - radius, 0)];
    }
    line.swap(scratch);
}

// Expects one byte per pixel. Three box passes along rows and then columns come close to a
// Gaussian blur; radius 6 gives a box radius of 3 and a total reach of 9 pixels.
void BlurAlpha(cairo_surface_t* surface, int radius) {
    if (radius < 1)
        return;
    // Pending drawing must reach memory before the bytes are read, and cairo must be told
    // afterwards that they changed.
    cairo_surface_flush(surface);
    int w = cairo_image_surface_get_width(surface);
    int h = cairo_image_surface_get_height(surface);
    int stride = cairo_image_surface_get_stride(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    int box = std::max(1, radius / 2);
    std::vector<int> line, scratch;
    for (int y = 0; y < h; ++y) {
        line.assign(data + y * stride, data + y * stride + w);
        for (int pass = 0; pass < 3; ++pass)
            BoxPass(line, box, scratch);
        for (int x = 0; x < w; ++x)
            data[y * stride + x] = static_cast<unsigned char>(line[x]);
    }
    line.resize(h);
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y)
            line[y] = data[y * stride + x];
        for (int pass = 0; pass < 3; ++pass)
            BoxPass(line, box, scratch);
        for (int y = 0; y < h; ++y)
            data[y * stride + x] = static_cast<unsigned char>(line[y]);
    }
    cairo_surface_mark_dirty(surface);
}

} // namespace

void Glow(cairo_t* cr, double radius, Rgb c, double alpha,
          const std::function<void(cairo_t*)>& shape) {
    // The mask is as large as the surface being drawn to, which must be an image surface for its
    // size to be readable.
    cairo_surface_t* target = cairo_get_group_target(cr);
    int w = cairo_image_surface_get_width(target);
    int h = cairo_image_surface_get_height(target);
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
    cairo_t* m = cairo_create(mask);
    cairo_matrix_t matrix;
    cairo_get_matrix(cr, &matrix);
    // With the same matrix, the shape can use the caller's coordinates. Line width and other
    // settings start at cairo's defaults.
    cairo_set_matrix(m, &matrix);
    cairo_set_source_rgba(m, 1, 1, 1, 1);
    shape(m);
    cairo_destroy(m);
    // The blur works in pixels, so the radius is scaled: 6 units at scale 2 become 12 pixels.
    BlurAlpha(mask, static_cast<int>(std::lround(radius * matrix.xx)));
    cairo_save(cr);
    // The mask is already in pixels, so it is laid down unscaled; the caller's matrix would
    // transform it twice.
    cairo_identity_matrix(cr);
    SetColour(cr, c, alpha);
    cairo_mask_surface(cr, mask, 0, 0);
    cairo_restore(cr);
    cairo_surface_destroy(mask);
}

void BevelPlate(cairo_t* cr, const std::function<void(cairo_t*)>& path, double top, double bottom,
                Rgb body, Rgb outline, double alpha) {
    cairo_save(cr);
    path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, top, 0, bottom);
    AddStop(p, 0, Lighter(body, 0.25), alpha);
    AddStop(p, 0.45, body, alpha);
    AddStop(p, 1, Darker(body, 0.45), alpha);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    // The clip hides the outer half of the 3 wide rim stroke, leaving 1.5 inside the plate. The
    // same path is kept through fill, clip and both strokes.
    cairo_clip_preserve(cr);
    // Inner light from above, shade from below.
    cairo_pattern_t* rim = cairo_pattern_create_linear(0, top, 0, bottom);
    AddStop(rim, 0, Rgb{1, 1, 1}, 0.55 * alpha);
    AddStop(rim, 0.5, Rgb{1, 1, 1}, 0.0);
    AddStop(rim, 0.51, Rgb{0, 0, 0}, 0.0);
    AddStop(rim, 1, Rgb{0, 0, 0}, 0.6 * alpha);
    cairo_set_source(cr, rim);
    cairo_set_line_width(cr, 3);
    cairo_stroke_preserve(cr);
    cairo_pattern_destroy(rim);
    // Lifted so that the outline can show its full width, half of it outside the plate.
    cairo_reset_clip(cr);
    SetColour(cr, outline, alpha);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void Sparkle(cairo_t* cr, double cx, double cy, double size, Rgb c, double alpha) {
    RadialGlow(cr, cx, cy, size * 0.9, c, alpha * 0.6);
    cairo_save(cr);
    SetColour(cr, Lighter(c, 0.7), alpha);
    Star(cr, cx, cy, 4, size, size * 0.12);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Steps a xorshift generator and scales its low 24 bits to 0 up to but not including 1: 0x800000
// gives 0.5. A state of zero would stay zero forever.
double Random::Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return (state_ & 0xffffff) / static_cast<double>(0x1000000);
}

} // namespace datagen
