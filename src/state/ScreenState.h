// Which screen is up. The input routes and the scene change it; everything else only reads it.
#pragma once

#include <cstdint>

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

struct TScreen {
    std::uint8_t AppState = 0;
    bool MenuActive = false; // the main menu's backdrop is up
};

extern TScreen Screen;
