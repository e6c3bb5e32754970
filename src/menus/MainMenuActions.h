// What the main menu's buttons do (the exit button is TMainMenu::OpenExitDialog).
#pragma once

void StartNewGame();
void ToggleOptions();
void ToggleScoreTable();
void ToggleHelp();

// The web links minimise the game (in full screen the engine run ends until the player brings
// the game back) and open the page in the desktop's browser or mail program.
void OpenPublisherSite();
void OpenSubscribePage();
void TellAFriend();
