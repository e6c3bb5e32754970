// The screen state machine and the frame: which screen is up, the frame clock every moving
// object reads, and the per-frame dispatcher.
#pragma once

#include "display/MeshSprite.h"
#include "shell/dll3impact.h"

#include <array>
#include <cstdint>
#include <string>

// Screen states (the values are stored in the resume file; never renumber them).
enum : std::uint8_t {
    StatePlay = 3,
    StateMainMenu = 4,
    StateOptions = 5,
    StateHelp = 7,
    StateOptionsCountry = 8,
    StateOptionsBossKey = 9,
    StateExitGame = 10,
    StateScoreTable = 11,
    StateClearTable = 12,
    StatePaused = 13,
    StateResumed = 14,
    StateExitToMenu = 15,
    StateBuildLevel = 16,
    StateNameEntry = 18,
    StateNameTyping = 19,
    StateCountryTyping = 20,
    StateSendScore = 23,
    StateSending = 25,
    StateSendFailed = 26,
};

extern std::uint8_t AppState;
extern bool MenuActive;

// Frame clock.
extern long double SecondsPerCount;
extern std::int64_t FrameCounter;
extern std::int64_t PrevFrameCounter;
long double FrameStep();

// Start-up fade and animation phases.
extern std::int32_t LightLevel; // brightness x 100; 200 once the fade is over
extern TVec3 LightDirection;
extern TColor4 LightColour;
extern long double TimeBlinkPhase;

// Made at every engine start.
extern int Camera;
extern int MenuFont; // dialogs, score table, name entry, banners
extern int HudFont;  // the head-up display
extern TMeshSprite LoadingPicture;
extern TMeshSprite MenuBackground;
extern TMeshSprite DecorSprite1, DecorSprite2, DecorSprite3;
extern TMeshSprite GameOverPicture;
extern int MenuMusic, GameMusic, MenuMoveSound, ButtonClickSound;
extern int CursorSprite;
extern std::array<int, 10> CursorTex; // the pointer's animation frames
extern std::int32_t CursorFrame;      // 1 ... 10
extern std::uint32_t CursorTick;
extern long double DecorPhase;
extern bool SceneReady;

void SceneRun();
void SceneInit();
int MakeSprite(const std::string& MeshFile, const std::string& TextureFile, float ScaleX,
               float ScaleY);

// The two music loops: "1" the menu's, "2" the game's. Played only while music is on.
void PlayMusic(const std::string& Name);
void StopMusic(const std::string& Name);

// The head-up display of the play screen, and the clock text it shows ("01:15").
void PrintHud();
std::string TimeText(long double secondsLeft);
