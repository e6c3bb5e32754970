// The one engine instance behind the game's calls: the scene, sound, input, the phases of the
// current run and, when there is a window, its display.
#pragma once

#include "engine/Audio.h"
#include "engine/FrameWork.h"
#include "engine/Input.h"
#include "engine/Pacer.h"
#include "engine/SceneState.h"
#include "engine/WindowDisplay.h"

#include <SDL.h>
#include <chrono>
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
    bool inputStarted = false;    // this run phase's input is read (after the frame hook)
    bool renderPhaseDraws = true; // off from iRenderingDisable to the next iRender
    bool error = false;
    long frame = 0;
    std::int64_t lastRun = 0;
    // The frame's work is being timed: its run phase has begun and its end is not counted yet.
    bool timingWork = false;
    std::chrono::steady_clock::time_point workStart;
    std::int64_t workCpuStart = 0; // the main thread's CPU time then, microseconds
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
    FrameWork frameWork;                    // of the frames of this run
    FrameWork frameCpu;                     // the same frames, the main thread's CPU time only
    std::unique_ptr<WindowDisplay> display; // nullptr when headless
    std::function<void(long)> frameHook;
    std::function<void()> presentHook;

    int NewHandle() { return nextHandle_++; }
    double Seconds() const; // since the engine opened

  private:
    int nextHandle_ = 1;
};

Engine& TheEngine();

// Counts the work of the frame being timed, if there is one: it ends here.
void EndFrameWork();

// Draws the frame (into the window; headless, nothing to draw into) and ends its prints' life.
void RenderFrame();

} // namespace engine
