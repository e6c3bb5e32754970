/*
 * Offers the way back to the menu in separate steps; none of them sets Screen.AppState, so the
 * caller has to choose the state itself.
 */
#include "menus/MenuSide.h"

#include "gameplay/Game.h"
#include "menus/MainMenu.h"
#include "state/SceneHandles.h"
#include "state/ScreenState.h"

void ShowMenuBackdrop() {
    Scene.MenuBackground.Show();
    Scene.DecorSprite1.Show();
    Scene.DecorSprite2.Show();
    Scene.DecorSprite3.Show();
}

void PutGameAway() {
    Game.HidePlayfield();
    Game.ResetGame();
}

void ReturnToMenuSide() {
    MainMenu.ShowButtons();
    ShowMenuBackdrop();
    Screen.MenuActive = true;
    PlayMusic("1");
}
