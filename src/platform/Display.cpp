#include "platform/HeadlessState.h"
#include "platform/Platform.h"
#include "platform/SdlEvents.h"

#include <SDL.h>

namespace platform {

namespace {
// Where the desktop cannot tell, the window is centred on the smallest display the game fits.
constexpr DisplaySize fallbackDisplay{800, 600};
} // namespace

bool GetCursorPos(int& x, int& y) {
    if (IsHeadless()) {
        x = headless::Simulated().cursorX;
        y = headless::Simulated().cursorY;
        return true;
    }
    sdl::EnsureVideo();
    // Over one of our windows SDL's own pointer position is the freshest (the global state can
    // lag behind a warped pointer on X11); elsewhere only the global state knows.
    if (SDL_Window* focus = SDL_GetMouseFocus(); focus != nullptr) {
        int left = 0;
        int top = 0;
        SDL_GetWindowPosition(focus, &left, &top);
        SDL_GetMouseState(&x, &y);
        x += left;
        y += top;
        return true;
    }
    SDL_GetGlobalMouseState(&x, &y);
    return true;
}

// Over our own windows only; the rest of the desktop keeps its pointer.
void ShowSystemCursor(bool show) {
    if (IsHeadless()) {
        headless::Simulated().cursorShown = show;
    } else {
        sdl::EnsureVideo();
        SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
    }
}

DisplaySize PrimaryDisplaySize() {
    if (IsHeadless()) {
        return headless::Simulated().display;
    }
    sdl::EnsureVideo();
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0) {
        return fallbackDisplay;
    }
    return {mode.w, mode.h};
}

std::vector<Rect> UsableDisplayAreas() {
    if (IsHeadless()) {
        const DisplaySize display = headless::Simulated().display;
        return {{0, 0, display.width, display.height}};
    }
    sdl::EnsureVideo();
    std::vector<Rect> areas;
    for (int index = 0; index < SDL_GetNumVideoDisplays(); ++index) {
        SDL_Rect area;
        if (SDL_GetDisplayUsableBounds(index, &area) == 0 ||
            SDL_GetDisplayBounds(index, &area) == 0) {
            areas.push_back({area.x, area.y, area.x + area.w, area.y + area.h});
        }
    }
    if (areas.empty()) {
        const DisplaySize display = PrimaryDisplaySize();
        areas.push_back({0, 0, display.width, display.height});
    }
    return areas;
}

} // namespace platform
