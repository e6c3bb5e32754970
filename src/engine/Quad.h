// One textured rectangle of a frame, in canvas pixels, as the canvas draws it.
#pragma once

#include "engine/Coordinates.h"
#include "engine/Texture.h"

#include <SDL.h>
#include <cstdint>

namespace engine {

struct Quad {
    std::uint64_t key; // names the thing drawn, the same from frame to frame
    Texture* texture;  // valid while the frame is drawn
    int textureHandle; // what a later frame compares with
    SDL_Rect destination;
    int scaledWidth, scaledHeight; // the texture is drawn from a copy scaled to this size,
    SDL_Rect source;               // from this part of the copy (the destination's size)
    SDL_Color colour;              // multiplies the texture; alpha blends it
    bool additive;
    SDL_Rect part{}; // the texture's own pixels the copy is scaled from; empty: all of them
};

inline bool SameLook(const Quad& a, const Quad& b) {
    return a.textureHandle == b.textureHandle && SDL_RectEquals(&a.destination, &b.destination) &&
           a.scaledWidth == b.scaledWidth && a.scaledHeight == b.scaledHeight &&
           SDL_RectEquals(&a.source, &b.source) && a.colour.r == b.colour.r &&
           a.colour.g == b.colour.g && a.colour.b == b.colour.b && a.colour.a == b.colour.a &&
           a.additive == b.additive && SDL_RectEquals(&a.part, &b.part);
}

// Where the 800 x 600 layout lies on a canvas.
struct Layout {
    int x, y;    // canvas pixels of the layout's top-left corner
    float scale; // canvas pixels per layout pixel
    int canvasWidth, canvasHeight;
};

// The layout scaled to fit a canvas, 4:3 kept, centred between black bars.
Layout FitLayout(int canvasWidth, int canvasHeight);
// The canvas pixels the layout covers.
SDL_Rect LayoutArea(const Layout& layout);

} // namespace engine
