// The main menu's web links minimise the game (in full screen the engine run ends until the
// player brings the game back) and open the page in the desktop's browser or mail program.
#pragma once

void OpenPublisherSite();
void OpenSubscribePage();
void TellAFriend();
