#include "menus/GameEnd.h"

#include "gameplay/Game.h"
#include "menus/MainMenu.h"
#include "scene/SceneHandles.h"
#include "scene/ScreenState.h"

void FinishGame() {
    Game.HidePlayfield();
    Scene.MenuBackground.Show();
    Scene.DecorSprite1.Show();
    Scene.DecorSprite2.Show();
    Scene.DecorSprite3.Show();
    Game.ResetGame();
    Screen.AppState = StateMainMenu;
    MainMenu.ShowButtons();
    Screen.MenuActive = true;
    StopMusic("2");
    PlayMusic("1");
}
