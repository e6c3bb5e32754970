// What every engine start makes for the screens: the camera, the fonts, the backdrop and the
// shared pictures, the pointer and the sounds. Handles are 0 until made (and when a load fails).
#pragma once

#include "display/AssetNames.h"
#include "display/MeshSprite.h"

#include <array>
#include <string>

struct TSceneHandles {
    int Camera = 0;
    int MenuFont = 0; // dialogs, score table, name entry, banners
    int HudFont = 0;  // the head-up display
    TMeshSprite LoadingPicture;
    TMeshSprite MenuBackground;
    TMeshSprite DecorSprite1, DecorSprite2, DecorSprite3;
    TMeshSprite GameOverPicture;
    int MenuMusic = 0, GameMusic = 0, MenuMoveSound = 0, ButtonClickSound = 0;
    int CursorSprite = 0;
    std::array<int, asset::cursor::FrameCount> CursorTex{}; // the pointer's animation frames
};

extern TSceneHandles Scene;

// The two music loops: "1" the menu's, "2" the game's. Played only while music is on.
void PlayMusic(const std::string& Name);
void StopMusic(const std::string& Name);
