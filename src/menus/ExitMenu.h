// The one yes/no dialog: its question follows the screen state (leave the game, leave a game
// for the menu, clear the score table, send a record, retry a failed send, and the wait while
// sending).
#pragma once

#include "display/MeshSprite.h"

#include <cstdint>

class TExitMenu {
  public:
    void Init();
    void Build(); // nothing shown; keeps Selected
    void Open();  // keeps the answer highlighted last time
    void Close();
    void ToggleSelection();
    void DrawTexts(); // the question of the current state
    void Update();

    std::uint8_t Selected = 1; // 1 Yes, 2 No
    // "Exit To Menu?" was asked in the pause, or "Leave Without Keeping The Score?" in this
    // state of the name entry: No goes back there.
    std::uint8_t AskedIn = 0;
    TMeshSprite Panel;
    TMeshButton YesButton;
    TMeshButton NoButton;
};

extern TExitMenu ExitMenu;

// The states in which the dialog is up and takes an answer (not while a score is sent).
bool IsDialogState(std::uint8_t state);

// The answers to "Exit The Game?".
void ExitGame();
void CancelExitGame();

// The answers to "Exit To Menu?". No goes back to play, or to the pause it was asked in.
void ConfirmExitToMenu();
void ResumePlay();
