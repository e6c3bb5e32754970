// The spine of the program: the game window, its window procedure, and the loop over the
// engine's phases with its restarts (a display-mode change, or leaving full screen).
#pragma once

#include "platform/Platform.h"

#include <array>
#include <cstdint>
#include <string>

struct TEngineSetup {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;
    std::string ClassName;
    std::string Title;
    std::int32_t EngineParam3 = 0;
    std::int32_t ScreenMode = 0; // 0 windowed, -1 full screen
    std::int32_t EngineParam4 = 0;
    std::int32_t EngineParam6 = 0;
    std::uint8_t PacingMode = 0;
    float RenderHz = 0;
    float SimulationHz = 0;
    std::uint8_t BossKey = 0;
};

struct TShell {
    TEngineSetup EngineSetup;
    bool WindowProcActive = true;
    std::array<std::uint8_t, 256> KeyTable{}; // DirectInput codes the desktop delivers as hot keys
};

extern TShell Shell;

void InitEngineSetup(TEngineSetup& setup);
void RunEngine(TEngineSetup& setup);
void GameWindowProc(const platform::Message& message);
void FillKeyTable();

// The program entry after the platform backend has been chosen: read the stored files, run the
// engine until the player leaves, then open the "play.url" shortcut.
void RunProgram();
