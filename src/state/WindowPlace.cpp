#include "state/WindowPlace.h"

#include "engine/Coordinates.h"
#include "platform/Platform.h"
#include "state/FileIO.h"
#include "state/StoredFiles.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

constexpr int ComfortablePercent = 90;

bool Overlaps(const TWindowPlace& a, const TWindowPlace& b) {
    return a.Left < b.Left + b.Width && b.Left < a.Left + a.Width && a.Top < b.Top + b.Height &&
           b.Top < a.Top + a.Height;
}

TWindowPlace Centred(int width, int height, const TWindowPlace& area) {
    return {area.Left + (area.Width - width) / 2, area.Top + (area.Height - height) / 2, width,
            height};
}

} // namespace

TWindowPlace FirstWindowPlace(const TWindowPlace& usableArea) {
    const int times =
        std::max(1, std::min(usableArea.Width * ComfortablePercent / 100 / coords::LayoutWidth,
                             usableArea.Height * ComfortablePercent / 100 / coords::LayoutHeight));
    return Centred(times * coords::LayoutWidth, times * coords::LayoutHeight, usableArea);
}

std::optional<TWindowPlace> LoadWindowPlace(const TWindowPlace& usableArea) {
    std::ifstream file(StoredFilePath(WindowFileName));
    TWindowPlace place;
    if (!(file >> place.Left >> place.Top >> place.Width >> place.Height) ||
        place.Width < platform::SmallestWindowWidth ||
        place.Height < platform::SmallestWindowHeight || place.Width > usableArea.Width ||
        place.Height > usableArea.Height) {
        return std::nullopt;
    }
    if (!Overlaps(place, usableArea)) {
        return Centred(place.Width, place.Height, usableArea);
    }
    return place;
}

bool SaveWindowPlace(const TWindowPlace& place) {
    std::ostringstream line;
    line << place.Left << ' ' << place.Top << ' ' << place.Width << ' ' << place.Height << '\n';
    const std::string text = line.str();
    std::string failure; // the stored files have said already when nothing can be kept
    return ReplaceFile(StoredFilePath(WindowFileName), Bytes(text.begin(), text.end()), failure);
}
