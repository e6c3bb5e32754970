#include "menus/MenuSide.h"

#include "gameplay/Game.h"
#include "menus/MainMenu.h"
#include "scene/SceneHandles.h"
#include "scene/ScreenState.h"

void ShowMenuBackdrop() {
    Scene.MenuBackground.Show();
    Scene.DecorSprite1.Show();
    Scene.DecorSprite2.Show();
    Scene.DecorSprite3.Show();
}

// The play screen is not built yet: of a finished game only its counters are left to clear.
void PutGameAway() {
    Game.SetScore(0);
    Game.SetLevel(0);
    Game.SetLives(0);
    Game.SetMissiles(0);
}

void ReturnToMenuSide() {
    MainMenu.ShowButtons();
    ShowMenuBackdrop();
    Screen.MenuActive = true;
    PlayMusic("1");
}
