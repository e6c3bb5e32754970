#include "IconArt.h"

#include "Canvas.h"
#include "DataWriter.h"
#include "Paint.h"

#include <filesystem>

namespace datagen {

namespace {

// Drawn on a grid of 16 cells, whose lines fall on whole pixels at every size, so the shapes
// keep hard edges at 16 pixels. The glows and the highlights only come in where there is room.
void DrawIcon(cairo_t* cr, double cell, int size) {
    const bool large = size >= 48;

    RoundedRect(cr, 0, 0, size, size, 3 * cell);
    cairo_clip_preserve(cr);
    FillVertical(cr, 0, size, colour::Violet, colour::Night);
    if (large) {
        RadialGlow(cr, 8 * cell, 13 * cell, 8 * cell, colour::Cyan, 0.25);
    }

    // A row of bricks across the top.
    const Rgb bricks[] = {colour::Magenta, colour::Amber, colour::Lime};
    for (int i = 0; i < 3; ++i) {
        auto brick = [&](cairo_t* c) {
            cairo_rectangle(c, (1 + 5 * i) * cell, 2 * cell, 4 * cell, 2 * cell);
        };
        if (large) {
            BevelPlate(cr, brick, 2 * cell, 4 * cell, bricks[i], Darker(bricks[i], 0.5));
        } else {
            brick(cr);
            SetColour(cr, bricks[i]);
            cairo_fill(cr);
        }
    }

    // The ball on its way up, with the trail it leaves.
    const double ballX = 10 * cell, ballY = 8 * cell;
    if (large) {
        for (int i = 1; i <= 3; ++i) {
            cairo_arc(cr, ballX - 1.3 * i * cell, ballY + 1.3 * i * cell, (2 - 0.4 * i) * cell, 0,
                      6.2832);
            SetColour(cr, colour::Ice, 0.35 - 0.1 * i);
            cairo_fill(cr);
        }
        Glow(cr, 1.2 * cell, colour::Ice, 0.8, [&](cairo_t* c) {
            cairo_arc(c, ballX, ballY, 2 * cell, 0, 6.2832);
            cairo_fill(c);
        });
    }
    cairo_arc(cr, ballX, ballY, 2 * cell, 0, 6.2832);
    SetColour(cr, colour::Ice);
    cairo_fill(cr);

    // The paddle, in the game's neon cyan.
    auto paddle = [&](cairo_t* c) {
        RoundedRect(c, 2 * cell, 12 * cell, 8 * cell, 2 * cell, cell);
    };
    if (large) {
        Glow(cr, 1.5 * cell, colour::Cyan, 0.9, [&](cairo_t* c) {
            paddle(c);
            cairo_fill(c);
        });
        BevelPlate(cr, paddle, 12 * cell, 14 * cell, colour::Cyan, Darker(colour::Cyan, 0.6));
    } else {
        paddle(cr);
        SetColour(cr, colour::Cyan);
        cairo_fill(cr);
    }
}

} // namespace

std::vector<std::uint8_t> IconPng(int size) {
    Canvas canvas = Canvas::Pixels(size, size);
    DrawIcon(canvas.Cr(), size / 16.0, size);
    return canvas.Png();
}

bool WriteIcons(const std::string& folder, const std::string& name) {
    bool ok = true;
    for (const int size : IconSizes) {
        const std::string sized = std::to_string(size) + "x" + std::to_string(size);
        const std::filesystem::path apps = std::filesystem::path(folder) / sized / "apps";
        std::error_code error;
        std::filesystem::create_directories(apps, error);
        ok &= WriteFile((apps / (name + ".png")).string(), IconPng(size));
    }
    return ok;
}

} // namespace datagen
