/*
 * Works out where the game window opens and keeps its place as a line of four numbers in a text
 * file. Loading turns down unreadable or too small places, then fits the rest to the displays
 * given. An empty result means the kept place cannot be used; FirstWindowPlace needs only a usable
 * area.
 */
#include "state/WindowPlace.h"

#include "engine/Coordinates.h"
#include "state/FileIO.h"
#include "state/StoredFiles.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <sstream>

namespace {

constexpr int ComfortablePercent = 90;

std::int64_t OverlapArea(const TWindowPlace& a, const TWindowPlace& b) {
    const std::int64_t width =
        std::min(a.Left + a.Width, b.Left + b.Width) - std::max(a.Left, b.Left);
    const std::int64_t height =
        std::min(a.Top + a.Height, b.Top + b.Height) - std::max(a.Top, b.Top);
    // Both sides are tested because two negative ones, from areas apart in both directions, would
    // multiply to a positive area.
    return width > 0 && height > 0 ? width * height : 0;
}

TWindowPlace Centred(int width, int height, const TWindowPlace& area) {
    return {area.Left + (area.Width - width) / 2, area.Top + (area.Height - height) / 2, width,
            height};
}

} // namespace

TWindowPlace FirstWindowPlace(const TWindowPlace& usableArea) {
    // The divisions round down, so the window is a whole multiple of the layout: a usable width of
    // 1920 leaves 1728 to divide. The tighter direction decides, and the result is at least 1 even
    // when the area is too small.
    const int times =
        std::max(1, std::min(usableArea.Width * ComfortablePercent / 100 / coords::LayoutWidth,
                             usableArea.Height * ComfortablePercent / 100 / coords::LayoutHeight));
    return Centred(times * coords::LayoutWidth, times * coords::LayoutHeight, usableArea);
}

TWindowPlace PlaceToKeep(const TWindowPlace& clientArea, const platform::FrameExtents& frame) {
    // The corner is the frame's but the size is the client area's: a client area at 108, 130
    // inside a frame of 8 left and 30 top is kept at 100, 100.
    return {clientArea.Left - frame.left, clientArea.Top - frame.top, clientArea.Width,
            clientArea.Height};
}

std::optional<TWindowPlace> OnADisplay(const TWindowPlace& kept,
                                       const std::vector<TWindowPlace>& usableAreas) {
    if (usableAreas.empty()) {
        return std::nullopt;
    }
    const auto most = std::ranges::max_element(
        usableAreas, {}, [&](const TWindowPlace& area) { return OverlapArea(kept, area); });
    // With no overlap at all the largest is still 0, so the first display is used instead. Merely
    // touching an edge counts as off.
    const bool offEvery = OverlapArea(kept, *most) == 0;
    const TWindowPlace& area = offEvery ? usableAreas.front() : *most;
    // This must come before the clamps, whose upper bound would otherwise fall below the lower
    // one, which std::clamp does not allow.
    if (kept.Width > area.Width || kept.Height > area.Height) {
        return std::nullopt;
    }
    if (offEvery) {
        return Centred(kept.Width, kept.Height, area);
    }
    // Moves the window only as far as needed: 800 wide at left 1500 on an area from 0 to 1920 goes
    // to 1120.
    return TWindowPlace{std::clamp(kept.Left, area.Left, area.Left + area.Width - kept.Width),
                        std::clamp(kept.Top, area.Top, area.Top + area.Height - kept.Height),
                        kept.Width, kept.Height};
}

std::optional<TWindowPlace> LoadWindowPlace(const std::vector<TWindowPlace>& usableAreas) {
    std::ifstream file(StoredFilePath(WindowFileName));
    TWindowPlace place;
    // A missing file fails at the first extraction and ends here too.
    if (!(file >> place.Left >> place.Top >> place.Width >> place.Height) ||
        place.Width < platform::SmallestWindowWidth ||
        place.Height < platform::SmallestWindowHeight) {
        return std::nullopt;
    }
    return OnADisplay(place, usableAreas);
}

bool SaveWindowPlace(const TWindowPlace& place) {
    std::ostringstream line;
    line << place.Left << ' ' << place.Top << ' ' << place.Width << ' ' << place.Height << '\n';
    const std::string text = line.str();
    std::string failure; // the stored files have said already when nothing can be kept
    return ReplaceFile(StoredFilePath(WindowFileName), Bytes(text.begin(), text.end()), failure);
}
