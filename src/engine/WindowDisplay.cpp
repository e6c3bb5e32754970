/*
 * Draws the scene into the window's own surface and sends SDL the rectangles that changed. Present
 * fits the layout and makes a new canvas whenever the surface or its size differs from last time;
 * the two coordinate conversions use that same layout, so they match the picture last fitted.
 */
#include "engine/WindowDisplay.h"

#include "engine/DrawList.h"

#include <cmath>

namespace engine {

void WindowDisplay::SetMode(int screenMode) {
    if (screenMode == 0) {
        SDL_SetWindowFullscreen(window_, 0);
    } else {
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
    SDL_ShowWindow(window_);
    SDL_RaiseWindow(window_);
    RepaintAll();
}

WindowDisplay::WindowDisplay(SDL_Window* window) : window_(window) {
    // The window's own pixels, sent as they are (on X11 through shared memory); SDL would
    // otherwise put an OpenGL texture behind them, which costs far more without a GPU.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

bool WindowDisplay::Present(Scene& scene, SDL_Color background) {
    if (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN))
        return false; // repainted whole when it shows again
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface)
        return false;
    // SDL replaces the surface when the window is resized, and a canvas kept from before would
    // draw into the old one. The size is compared too, since a new surface may get the old
    // address.
    if (surface != surface_ || !canvas_ || layout_.canvasWidth != surface->w ||
        layout_.canvasHeight != surface->h) {
        surface_ = surface;
        layout_ = FitLayout(surface->w, surface->h);
        canvas_ = std::make_unique<QuadCanvas>(surface, LayoutArea(layout_));
    }
    if (!canvas_->Valid())
        return false;
    quads_.clear();
    BuildQuads(scene, layout_, quads_);
    const auto& changed = canvas_->Draw(quads_, background);
    if (changed.empty())
        return false;
    SDL_UpdateWindowSurfaceRects(window_, changed.data(), static_cast<int>(changed.size()));
    return true;
}

// Before the first Present there is no canvas, and nothing to invalidate.
void WindowDisplay::RepaintAll() {
    if (canvas_)
        canvas_->Invalidate();
}

// At scale 2 with the layout starting at x = 100, pixel 900 gives 800 / 1600 = 0.5. Pixels on the
// bars fall below 0 or above 1; nothing is clamped.
void WindowDisplay::ToLayoutFraction(int x, int y, float& fractionX, float& fractionY) const {
    fractionX = static_cast<float>(x - layout_.x) / (coords::LayoutWidth * layout_.scale);
    fractionY = static_cast<float>(y - layout_.y) / (coords::LayoutHeight * layout_.scale);
}

// Rounded to the nearest pixel, as cutting off could land one pixel short after a float error.
void WindowDisplay::ToWindow(float fractionX, float fractionY, int& x, int& y) const {
    x = layout_.x + static_cast<int>(std::lround(fractionX * coords::LayoutWidth * layout_.scale));
    y = layout_.y + static_cast<int>(std::lround(fractionY * coords::LayoutHeight * layout_.scale));
}

} // namespace engine
