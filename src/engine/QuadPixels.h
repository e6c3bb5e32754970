// The pixels of one quad laid onto a 32-bit xRGB picture: copied, blended by alpha or added,
// the quad's colour multiplying them first. Every quad is drawn at the size of its picture,
// so this is a walk along rows with no scaling.
#pragma once

#include <SDL.h>

namespace engine {

struct QuadLook {
    SDL_Color colour; // multiplies the picture; alpha blends it
    bool additive;
    bool opaque; // the picture's every pixel is fully opaque
};

// Lays the from part of source (ARGB8888) onto target with its top-left corner at to. Both
// rectangles must lie inside their pictures.
void LayPixels(const SDL_Surface& source, const SDL_Rect& from, SDL_Surface& target, SDL_Point to,
               const QuadLook& look);

} // namespace engine
