// The game window while the engine runs on it: its display mode, and the frame drawn into
// the window's own surface by a canvas (software drawing; only what changed is sent to the
// window). The window surface has no vertical sync, so frames follow the engine's clock.
#pragma once

#include "engine/QuadCanvas.h"
#include "engine/SceneState.h"

#include <SDL.h>
#include <memory>
#include <vector>

namespace engine {

class WindowDisplay {
  public:
    explicit WindowDisplay(SDL_Window* window);

    // screenMode 0: a window at the size it was made, which the player may change; otherwise
    // full screen at the desktop's resolution. Either way the 4:3 picture is scaled into it with
    // bars. Shows the window.
    void SetMode(int screenMode);
    // false when nothing was sent to the window.
    bool Present(Scene& scene, SDL_Color background);
    // The next Present repaints the whole window.
    void RepaintAll();
    // Where a window pixel lies on the layout, as fractions 0 ... 1.
    void ToLayoutFraction(int x, int y, float& fractionX, float& fractionY) const;
    // The window pixel of a layout fraction.
    void ToWindow(float fractionX, float fractionY, int& x, int& y) const;
    bool Owns(Uint32 windowId) const { return SDL_GetWindowID(window_) == windowId; }
    SDL_Window* Window() const { return window_; }

  private:
    SDL_Window* window_;
    SDL_Surface* surface_ = nullptr;
    std::unique_ptr<QuadCanvas> canvas_;
    Layout layout_ = FitLayout(coords::LayoutWidth, coords::LayoutHeight);
    std::vector<Quad> quads_;
};

} // namespace engine
