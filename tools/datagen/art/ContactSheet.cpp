/*
 * Reads a finished data folder back and lays its pictures out as labelled thumbnails, one sheet
 * per pack and one for the loose files. WriteContactSheets takes the file names from the
 * catalogue, decodes the images into tiles and hands them to WriteSheet. WriteSheet first places
 * the tiles, since the sheet's height depends on the layout, then paints them, releases their
 * surfaces and saves a PNG.
 */
#include "ContactSheet.h"

#include "Canvas.h"
#include "Catalogue.h"
#include "DataWriter.h"
#include "Decode.h"
#include "Paint.h"
#include "Text.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace datagen {

namespace {

// WriteSheet destroys the image, so a tile's pointer must not be used after that call.
struct Tile {
    std::string label;
    cairo_surface_t* image; // owned
};

constexpr double MaxThumbW = 340, MaxThumbH = 240, Gap = 14, LabelH = 18, SheetW = 1400;

// Shows through transparent parts of a picture. The clip trims the 10-pixel squares that would run
// past the right and bottom edges.
void Checkerboard(cairo_t* cr, double x, double y, double w, double h) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    for (double cy = y; cy < y + h; cy += 10)
        for (double cx = x; cx < x + w; cx += 10) {
            // Column plus row number, taken modulo 2, alternates the two shades in both
            // directions.
            bool dark = (static_cast<int>((cx - x) / 10) + static_cast<int>((cy - y) / 10)) % 2;
            SetColour(cr, dark ? Hex(0x2a2a34) : Hex(0x3a3a46));
            cairo_rectangle(cr, cx, cy, 10, 10);
            cairo_fill(cr);
        }
    cairo_restore(cr);
}

bool WriteSheet(const std::string& title, std::vector<Tile>& tiles, const std::string& path) {
    struct Placed {
        double x, y, w, h, scale;
    };
    std::vector<Placed> placed;
    double x = Gap, y = 50, rowH = 0;
    for (const Tile& t : tiles) {
        double iw = cairo_image_surface_get_width(t.image),
               ih = cairo_image_surface_get_height(t.image);
        // Shrinks to fit but never enlarges. A 1600x1200 image gets min(1, 340/1600, 240/1200) =
        // 0.2 and is shown at 320x240.
        double s = std::min({1.0, MaxThumbW / iw, MaxThumbH / ih});
        // The cell is at least 150 wide to leave room for the label below a narrow picture.
        double w = std::max(iw * s, 150.0), h = ih * s + LabelH;
        // Starts a new row below the tallest cell of the current one. Cells 320 wide start at 14,
        // 348, 682 and 1016; a fifth at 1350 would end at 1670, beyond 1386, so it wraps.
        if (x + w > SheetW - Gap) {
            x = Gap;
            y += rowH + Gap;
            rowH = 0;
        }
        placed.push_back({x, y, iw * s, ih * s, s});
        x += w + Gap;
        rowH = std::max(rowH, h);
    }
    Canvas sheet = Canvas::Pixels(static_cast<int>(SheetW), static_cast<int>(y + rowH + Gap));
    cairo_t* cr = sheet.Cr();
    SetColour(cr, Hex(0x14141c));
    cairo_paint(cr);
    PlainText(cr, Face::BodyBold, 20, title, Gap, 24, Align::Left, Rgb{1, 1, 1});
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        const Placed& p = placed[i];
        Checkerboard(cr, p.x, p.y, p.w, p.h);
        cairo_save(cr);
        cairo_translate(cr, p.x, p.y);
        cairo_scale(cr, p.scale, p.scale);
        cairo_set_source_surface(cr, tiles[i].image, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        PlainText(cr, Face::Body, 11, tiles[i].label, p.x, p.y + p.h + 9, Align::Left,
                  Hex(0xc8c8d8));
        cairo_surface_destroy(tiles[i].image);
    }
    return WriteFile(path, sheet.Png());
}

// Halves the pixel size to give layout pixels: a 236x220 surface is labelled 118x110.
std::string SizeText(cairo_surface_t* s) {
    return std::to_string(cairo_image_surface_get_width(s) / 2) + "x" +
           std::to_string(cairo_image_surface_get_height(s) / 2);
}

} // namespace

bool WriteContactSheets(const std::string& dataRoot, const std::string& sheetDir) {
    bool ok = true;
    for (const PackSpec& pack : Packs()) {
        std::vector<std::uint8_t> bytes = ReadFile(dataRoot + "/" + pack.file);
        std::vector<Tile> tiles;
        std::vector<PackEntry> entries = PackDirectory(bytes);
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const PackEntry& e = entries[i];
            // Skips an entry whose range runs past the end of the pack. The sum is widened first
            // so that it does not wrap at 32 bits where size_t is wider.
            if (static_cast<std::size_t>(e.offset) + e.size > bytes.size())
                continue;
            std::vector<std::uint8_t> image(bytes.begin() + e.offset,
                                            bytes.begin() + e.offset + e.size);
            cairo_surface_t* s = DecodeImage(image);
            // Images at most one pixel wide get no tile. Labels use the directory position i, so
            // skipped entries do not shift the numbers of later ones.
            if (!s || cairo_image_surface_get_width(s) <= 1) {
                if (s)
                    cairo_surface_destroy(s);
                continue;
            }
            std::string name = std::filesystem::path(pack.file).filename().string();
            tiles.push_back({name + " #" + std::to_string(i) + "  " + SizeText(s), s});
        }
        std::string stem = std::filesystem::path(pack.file).stem().string();
        // The &= still calls WriteSheet after an earlier failure, so one bad sheet neither stops
        // the rest nor leaves tile surfaces undestroyed.
        ok &= WriteSheet(pack.file, tiles, sheetDir + "/" + stem + ".png");
    }
    std::vector<Tile> tiles;
    for (const LooseSpec& loose : LoosePictures()) {
        cairo_surface_t* s = DecodeImage(ReadFile(dataRoot + "/" + loose.file));
        if (s)
            tiles.push_back({loose.file + "  " + SizeText(s), s});
    }
    ok &= WriteSheet("loose pictures", tiles, sheetDir + "/loose.png");
    return ok;
}

} // namespace datagen
