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

struct Picture {
    int index;
    double width, height; // layout pixels; the image holds twice as many pixels
    Draw draw;
};

struct PackSpec {
    std::string file; // relative to the output folder, with forward slashes
    std::vector<Picture> pictures;
};

enum class Format { Png, Jpeg, Dds };

struct LooseSpec {
    std::string file;
    Format format;
    Picture picture;
};

std::vector<PackSpec> Packs();
std::vector<LooseSpec> LoosePictures();

} // namespace datagen
