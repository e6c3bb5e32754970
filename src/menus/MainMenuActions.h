// What the main menu's buttons do (the exit button is TMainMenu::OpenExitDialog, the web links
// are in WebLinks.h).
#pragma once

void StartNewGame();
void ToggleOptions();
void ToggleScoreTable();
void ToggleHelp();
