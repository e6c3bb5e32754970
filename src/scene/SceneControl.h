// The scene: made at every engine start (SceneInit) and driven once a frame (SceneRun), the one
// place from which the screens and play are run.
#pragma once

#include "engine/dll3impact.h"

#include <cstdint>
#include <string>

// What moves on the screen by itself, from frame to frame.
struct TSceneAnimation {
    std::int32_t LightLevel = 0; // brightness x 100 during the start-up fade; 200 once it is over
    TVec3 LightDirection{};
    TColor4 LightColour{};
    long double TimeBlinkPhase = 0; // the HUD clock's blink under ten seconds
    std::int32_t CursorFrame = 1;   // 1 ... 10
    std::uint32_t CursorTick = 0;
    long double DecorPhase = 0;
    bool SceneReady = false; // the first engine start has made the long-lived objects
};

extern TSceneAnimation Animation;

void SceneRun();
void SceneInit();
int MakeSprite(const std::string& MeshFile, const std::string& TextureFile, float ScaleX,
               float ScaleY);

// The head-up display of the play screen, and the clock text it shows ("01:15").
void PrintHud();
std::string TimeText(long double secondsLeft);
