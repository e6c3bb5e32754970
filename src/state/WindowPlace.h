// Where the game's window lies on the desktop, kept between runs in a file of its own beside
// the settings (whose format stays as it is): one line "left top width height" of the window's
// client area in desktop pixels.
#pragma once

#include <optional>

struct TWindowPlace {
    int Left = 0, Top = 0, Width = 0, Height = 0;

    bool operator==(const TWindowPlace&) const = default;
};

// The first window on a desktop whose usable area (without its panels) is given: the largest
// whole multiple of the 800 x 600 layout that takes at most 90 % of each side, centred.
TWindowPlace FirstWindowPlace(const TWindowPlace& usableArea);
// The place kept by an earlier run, when there is one that still fits the usable area (a window
// on a display that has gone comes back on this one, centred).
std::optional<TWindowPlace> LoadWindowPlace(const TWindowPlace& usableArea);
bool SaveWindowPlace(const TWindowPlace& place);
