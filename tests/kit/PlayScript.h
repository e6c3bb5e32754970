// Plays the real game headless from the first frame that routes input (the start-up fade is
// over), one scripted step after another: input steps take a frame each, checks take none and
// see the game after the previous frame.
#pragma once

#include "session/InputPlayer.h"

#include <functional>
#include <vector>

struct TStep {
    std::function<void(InputPlayer&)> Run;
    int Frames = 0; // frames the game runs after Run
};

TStep Check(std::function<void()> check);
TStep Tap(int key); // pressed this frame, released before the next
TStep Hold(int key);
TStep Release(int key);
TStep PointAt(int x, int y); // layout pixels; the engine's pointer and the desktop cursor
TStep LeftClick();
TStep Frames(int count);

void PlayScript(const std::vector<TStep>& steps);
