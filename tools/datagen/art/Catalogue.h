// Every picture file and texture pack that the game reads from "data", with the layout size of
// each picture and the procedure that draws it.
#pragma once

#include <cairo.h>
#include <functional>
#include <string>
#include <vector>

namespace datagen {

// Draws a picture of width x height layout pixels.
using Draw = std::function<void(cairo_t* cr, double width, double height)>;

enum class Format { Png, Jpeg, Dds };

struct Picture {
    int index;
    double width, height; // layout pixels; the image holds twice as many pixels
    Draw draw;
    // In a pack: full-screen backdrops are JPEG, which the game decodes straight at the size
    // shown (a PNG twice that size took some 30 ms to decode and scale down in the frame that
    // first showed it).
    Format format = Format::Png;
};

struct PackSpec {
    std::string file; // relative to the output folder, with forward slashes
    std::vector<Picture> pictures;
};

struct LooseSpec {
    std::string file;
    Format format;
    Picture picture;
};

std::vector<PackSpec> Packs();
std::vector<LooseSpec> LoosePictures();

} // namespace datagen
