// The one engine instance behind the game's calls: the scene, sound, input, the phases of the
// current run and, when there is a window, its display.
#pragma once

#include "engine/Audio.h"
#include "engine/Input.h"
#include "engine/Pacer.h"
#include "engine/SceneState.h"
#include "engine/WindowDisplay.h"

#include <SDL.h>
#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

struct Phases {
    bool initializing = false;
    bool rendering = false; // the phase loop goes on
    bool executing = false; // the last i3ImpactMain chose phases
    bool skipRun = true, skipRender = true;
    bool inRunPhase = false;
    bool renderPhaseDraws = true; // off from iRenderingDisable to the next iRender
    bool error = false;
    long frame = 0;
    std::int64_t lastRun = 0;
};

struct Engine {
    bool open = false;
    bool headless = true;
    int openCount = 0;
    int screenMode = 0;
    bool escapeExits = true;
    std::int64_t openedAt = 0;
    SDL_Color background{0, 0, 0, 255};

    Scene scene;
    Audio audio;
    Input input;
    Pacer pacer;
    Phases phases;
    std::unique_ptr<WindowDisplay> display; // nullptr when headless
    std::function<void(long)> frameHook;
    std::function<void()> presentHook;

    int NewHandle() { return nextHandle_++; }
    double Seconds() const; // since the engine opened

  private:
    int nextHandle_ = 1;
};

Engine& TheEngine();

// Draws the frame (into the window; headless, nothing to draw into) and ends its prints' life.
void RenderFrame();

} // namespace engine
