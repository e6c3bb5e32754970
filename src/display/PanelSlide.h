// The side panels (options, help, score table) slide in from the right over 33 frames while
// their caption comes in from the left; closed, they rest 500 layout pixels off screen.
#pragma once

#include "display/MeshSprite.h"

#include <cstdint>

struct THome {
    float X = 0, Y = 0; // centre in layout pixels when the panel is fully in
};

inline THome HomeOf(const TMeshSprite& sprite) {
    return {sprite.GetX(), sprite.GetY()};
}

// A slide moves only once started: Open sets 1, Close from fully in sets 99.
inline void StepSlide(std::int32_t& Slide, bool Visible) {
    if (Slide <= 0 || Slide >= 100) {
        return;
    }
    Slide += Visible ? 3 : -3;
    Slide = Slide < 0 ? 0 : (Slide > 100 ? 100 : Slide);
}

// A panel made anew (after an engine restart) stands where its slide was going: in when open,
// off screen when closed.
inline std::int32_t SettledSlide(bool Visible) {
    return Visible ? 100 : 0;
}

// How far right of its home the panel is.
inline float SlideOffset(std::int32_t Slide) {
    return 5.0f * static_cast<float>(100 - Slide);
}

inline void PlaceSprite(const TMeshSprite& sprite, THome home, float offset) {
    SetMeshScreenLocation(sprite.Mesh, home.X + offset, home.Y);
}

inline void PlaceButton(const TMeshButton& button, THome home, float offset) {
    PlaceSprite(button.HoverLayer, home, offset);
    PlaceSprite(button.BaseLayer, home, offset);
}
