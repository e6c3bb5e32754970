// Where the game's window lies on the desktop, kept between runs in a file of its own beside
// the settings (whose format stays as it is): one line "left top width height", the top-left
// corner of the window's frame (where a new window is placed) and the client area's size, in
// desktop pixels.
#pragma once

#include "platform/Platform.h"

#include <optional>
#include <vector>

struct TWindowPlace {
    int Left = 0, Top = 0, Width = 0, Height = 0;

    bool operator==(const TWindowPlace&) const = default;
};

// The first window on a desktop whose usable area (without its panels) is given: the largest
// whole multiple of the 800 x 600 layout that takes at most 90 % of each side, centred.
TWindowPlace FirstWindowPlace(const TWindowPlace& usableArea);
// The place that brings a window back exactly where its client area is now: the window manager
// puts a new window's frame at the place it is made at, so the frame's corner is kept.
TWindowPlace PlaceToKeep(const TWindowPlace& clientArea, const platform::FrameExtents& frame);
// A kept place, on the displays' usable areas (the primary's first): where it lies wholly on
// one it stays; partly off, it moves the least onto the display it overlaps most; off every
// display, it is centred on the primary one. Nothing when it is larger than that display.
std::optional<TWindowPlace> OnADisplay(const TWindowPlace& kept,
                                       const std::vector<TWindowPlace>& usableAreas);
// The place kept by an earlier run, on a display (as OnADisplay), when there is one.
std::optional<TWindowPlace> LoadWindowPlace(const std::vector<TWindowPlace>& usableAreas);
bool SaveWindowPlace(const TWindowPlace& place);
