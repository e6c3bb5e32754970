/*
 * Makes the engine objects the game draws, sounds and points with, whenever an engine run begins.
 * SceneInit picks one of two paths by Animation.SceneReady: the first start sets the opening
 * screen and begins the fade, while a later one rebuilds the objects and works out what to show
 * from Screen and Game, which outlive the engine run. Both paths put their handles in Scene, where
 * the frame code finds them, and both keep the loading picture up until the rest is made.
 */
#include "display/AssetNames.h"
#include "display/TexturePack.h"
#include "engine/dll3impact.h"
#include "gameplay/Game.h"
#include "menus/ExitMenu.h"
#include "menus/HelpMenu.h"
#include "menus/MainMenu.h"
#include "menus/MenuSide.h"
#include "menus/OptMenu.h"
#include "records/GameRecording.h"
#include "records/RecordInputMenu.h"
#include "records/RecordsMenu.h"
#include "scene/SceneControl.h"
#include "state/FrameClock.h"
#include "state/Random.h"
#include "state/ReplayState.h"
#include "state/SceneHandles.h"
#include "state/ScreenState.h"
#include "state/StoredFiles.h"

#include <cmath>
#include <numbers>

// The handles belong to one engine run: the next start overwrites them, so a copy kept elsewhere
// would go stale after a restart.
TSceneHandles Scene;

namespace {

constexpr float Pi = std::numbers::pi_v<float>;

void CreateCamera() {
    iEscEnable(0);
    Scene.Camera = iCameraCreate(0, 0, 1.0f, 1.0f);
    iCameraEulerOrientationSet(Scene.Camera, 0, 0, 0, "xyz");
    iCameraFovSet(Scene.Camera, -100);
}

void CreateLight() {
    Animation.LightDirection = Vec3(1, -1, 1);
    // Colour 2 is level 200 / 100, where the start-up fade ends, so the loading picture appears at
    // full brightness.
    Animation.LightColour = Color4(2, 2, 2, 0.3f);
    iLightDirectionalSet(Animation.LightDirection, Animation.LightColour);
}

// The loading picture stays on screen while the rest is made.
void ShowLoadingPicture() {
    Scene.LoadingPicture = TMeshSprite::Create(asset::LoadingPicture, 800, 600, 0, 0, 40, false);
    Scene.LoadingPicture.Show();
    // Rendered at once, because no SceneRun frame comes before SceneInit returns.
    iRender();
}

void CreateBackdropAndMusic() {
    Scene.MenuBackground = TMeshSprite::CreateFromPack(
        asset::BackgroundPack, asset::background::Backdrop, 1000005, 800, 600, 0, 0, 0, false);
    Scene.MenuMusic = iSoundCreate(asset::MenuMusic, 0);
    Scene.GameMusic = iSoundCreate(asset::GameMusic, 0);
}

// The three pulsing decorations at the backdrop's bottom right, a third of a pulse apart.
void CreateDecorations() {
    using asset::BackgroundPack;
    namespace background = asset::background;
    Scene.DecorSprite1 = TMeshSprite::CreateFromPack(BackgroundPack, background::Orb, 1000007, 118,
                                                     110, 521, 507, 2, false);
    Animation.DecorPhase = 0;
    // The opening values are cos(0) = 1 here and cos(Pi / 3) = 0.5 for the second sprite. They
    // last through the start-up fade, when PulseDecorations does not run; after it, menu frames
    // replace them with sines of DecorPhase.
    Scene.DecorSprite1.SetAlpha(std::cos(0.0f));
    Scene.DecorSprite2 = TMeshSprite::CreateFromPack(BackgroundPack, background::Streaks, 1001444,
                                                     304, 92, 546, 512, 2, false);
    Scene.DecorSprite2.SetAlpha(std::cos(Pi / 3));
    Scene.DecorSprite3 = TMeshSprite::CreateFromPack(BackgroundPack, background::Sparks, 1001445,
                                                     212, 47, 595, 562, 2, false);
    Scene.DecorSprite3.SetAlpha(std::cos(2 * Pi / 3));
}

void CreateGameOverPicture() {
    Scene.GameOverPicture = TMeshSprite::Create(asset::GameOverPicture, 800, 600, 0, 0, 18, false);
}

void CreateFonts() {
    // The mip setting holds for textures made later too, so it is 0 just for the fonts and must be
    // back at 1 before the pointer's pictures load.
    iTextureMipLevelsSet(0);
    Scene.MenuFont = iFontCreate(asset::MenuFont, Scene.Camera);
    Scene.HudFont = iFontCreate(asset::HudFont, Scene.Camera);
    iTextureMipLevelsSet(1);
}

void CreatePointer() {
    Scene.CursorSprite = MakeSprite(asset::SpriteMesh, asset::CursorPicture, 1.0f, 1.0f);
    iMouseReset(Vec2(0.5f, 0.5f));
    iSpriteScaleSet(Scene.CursorSprite, Vec2(2.56f, 2.56f));
    for (int i = 0; i < asset::cursor::FrameCount; ++i) {
        Scene.CursorTex[i] =
            LoadPackTexture(asset::CursorPack, static_cast<std::uint16_t>(i), 1004050 + i);
    }
    // CursorFrame counts from 1 and CursorTex from 0, so frame 1 is CursorTex[0]; AnimatePointer
    // subtracts the same 1. The frame number and the texture are reset together to stay in step
    // after a restart.
    Animation.CursorFrame = 1;
    iSpriteTextureReset(Scene.CursorSprite);
    iSpriteTextureSet(Scene.CursorSprite, Scene.CursorTex[0]);
}

void CreateMenuSounds() {
    Scene.MenuMoveSound = iSoundCreate(asset::MenuMoveSound, 0);
    Scene.ButtonClickSound = iSoundCreate(asset::ButtonClickSound, 0);
}

void FirstStart() {
    SeedRandom();
    Screen.MenuActive = true;
    Screen.AppState = StateMainMenu;
    CreateCamera();
    Animation.LightLevel = 200;
    CreateLight();
    iMouseResolutionSet(800);
    iTextureMipLevelsSet(1);
    ShowLoadingPicture();
    CreateBackdropAndMusic();
    CreateDecorations();
    CreateGameOverPicture();
    MainMenu.Init();
    HelpMenu.Init();
    RecordsMenu.Init();
    OptMenu.Init();
    RecordInputMenu.Init();
    ExitMenu.Init();
    CreateFonts();
    CreatePointer();
    EditedSettings = Settings;
    MainMenu.ShowButtons();
    ShowMenuBackdrop();
    iSpriteLocationSet(Scene.CursorSprite, Vec2(2.56f, 2.56f));
    iSpriteShow(Scene.CursorSprite);
    iSpritePrioritySet(Scene.CursorSprite, 1);
    CreateMenuSounds();
    Scene.LoadingPicture.Hide();

    // Level 1 sets the fade going, since StepStartupFade does nothing at 0 or below, or at 200 and
    // above. From here 99 frames reach 100 and 50 more, in steps of 2, reach 200: 149 frames in
    // which SceneRun routes no input. The colour below is the same level, 1 / 100 = 0.01.
    Animation.LightLevel = 1;
    Animation.LightColour = Color4(0.01f, 0.01f, 0.01f, 0.3f);
    iLightDirectionalSet(Animation.LightDirection, Animation.LightColour);
    iRender();
    PlayMusic("1");
    iSpriteShow(Scene.CursorSprite);
    // Set last: from now on SceneInit takes the LaterStart path, which counts on the menus having
    // been through Init.
    Animation.SceneReady = true;
}

// After an engine restart every engine object is made anew; the game state and the screen
// state stay, and the screen they describe is put back as the player left it: an open panel
// open, a question or the name entry on screen.
void LaterStart() {
    NoteEngineRestart();
    CreateCamera();
    CreateLight();
    iTextureMipLevelsSet(1);
    iMouseResolutionSet(800);
    ShowLoadingPicture();
    CreateBackdropAndMusic();
    MainMenu.CreateButtons();
    RecordsMenu.Build();
    RecordInputMenu.Build();
    OptMenu.Build();
    HelpMenu.Build();
    ExitMenu.Build();
    CreateGameOverPicture();
    CreateDecorations();
    CreateFonts();
    CreatePointer();
    iSpriteShow(Scene.CursorSprite);
    iSpritePrioritySet(Scene.CursorSprite, 1);
    MainMenu.ShowButtons();
    CreateMenuSounds();
    if (Screen.MenuActive) {
        PlayMusic("1");
        ShowMenuBackdrop();
    }
    if (Game.ResourcesLoaded) {
        Game.ReloadResources();
    }
    // The main menu's buttons were shown above whatever the screen, so a game in progress has to
    // hide them again before its playfield appears.
    if (!Screen.MenuActive) {
        Scene.MenuBackground.Hide();
        MainMenu.HideButtons();
        iSpriteHide(Scene.CursorSprite);
        Game.ShowPlayfield();
        if (Game.GameOver) {
            Scene.GameOverPicture.Show();
        }
    }
    // In full screen, switching to another program pauses play before it asks for the restart, so
    // an interrupted game usually arrives here paused.
    if (Screen.AppState == StatePaused) {
        Game.PauseSprite.Show();
    }
    // Sending is tested separately because ExitMenu draws its texts too, as SceneRun does with the
    // same condition.
    if (IsDialogState(Screen.AppState) || Screen.AppState == StateSending) {
        ExitMenu.Open();
    }
    if (IsNameEntryState(Screen.AppState)) {
        RecordInputMenu.Show();
    }
    // Hidden only now, so the player does not see the screen being put back piece by piece.
    Scene.LoadingPicture.Hide();
    iRender();
}

} // namespace

// The caller gets the sprite's handle alone; the texture made here can be reached only through the
// sprite.
int MakeSprite(const std::string& MeshFile, const std::string& TextureFile, float ScaleX,
               float ScaleY) {
    const int sprite = iSpriteCreate(MeshFile.c_str(), 0);
    iSpriteTextureSwap(sprite, iTextureCreate(TextureFile.c_str()));
    iSpriteScaleSet(sprite, Vec2(ScaleX, ScaleY));
    return sprite;
}

// A recorded game being watched keeps its own clock across a new engine run.
void SceneInit() {
    iRenderingDisable();
    if (!Replay.Playing) {
        Clock.FrameCounter = FrameClockNow();
    }
    if (!Animation.SceneReady) {
        FirstStart();
    } else {
        LaterStart();
    }
}
