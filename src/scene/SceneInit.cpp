#include "display/TexturePack.h"
#include "menus/ExitMenu.h"
#include "menus/HelpMenu.h"
#include "menus/MainMenu.h"
#include "menus/OptMenu.h"
#include "platform/Platform.h"
#include "records/StoredFiles.h"
#include "scene/Random.h"
#include "scene/Scene.h"

#include <cmath>
#include <numbers>

int Camera = 0;
int MenuFont = 0;
int HudFont = 0;
TMeshSprite LoadingPicture;
TMeshSprite MenuBackground;
TMeshSprite DecorSprite1, DecorSprite2, DecorSprite3;
TMeshSprite GameOverPicture;
int MenuMusic = 0, GameMusic = 0, MenuMoveSound = 0, ButtonClickSound = 0;
int CursorSprite = 0;
std::array<int, 10> CursorTex{};
std::int32_t CursorFrame = 1;
std::uint32_t CursorTick = 0;
long double DecorPhase = 0;
bool SceneReady = false;

namespace {

constexpr float Pi = std::numbers::pi_v<float>;

void CreateCamera() {
    iEscEnable(0);
    Camera = iCameraCreate(0, 0, 1.0f, 1.0f);
    iCameraEulerOrientationSet(Camera, 0, 0, 0, "xyz");
    iCameraFovSet(Camera, -100);
}

void CreateLight() {
    LightDirection = Vec3(1, -1, 1);
    LightColour = Color4(2, 2, 2, 0.3f);
    iLightDirectionalSet(LightDirection, LightColour);
}

// The loading picture stays on screen while the rest is made.
void ShowLoadingPicture() {
    LoadingPicture = TMeshSprite::Create("data\\loading.jpg", 800, 600, 0, 0, 40, false);
    LoadingPicture.Show();
    iRender();
}

void CreateBackdropAndMusic() {
    MenuBackground =
        TMeshSprite::CreateFromPack("data\\Background.dat", 3, 1000005, 800, 600, 0, 0, 0, false);
    MenuMusic = iSoundCreate("sound\\musmenu.wav", 0);
    GameMusic = iSoundCreate("sound\\musgame.wav", 0);
}

// The three pulsing decorations at the backdrop's bottom right, a third of a pulse apart.
void CreateDecorations() {
    DecorSprite1 = TMeshSprite::CreateFromPack("data\\Background.dat", 0, 1000007, 118, 110, 521,
                                               507, 2, false);
    DecorPhase = 0;
    DecorSprite1.SetAlpha(std::cos(0.0f));
    DecorSprite2 = TMeshSprite::CreateFromPack("data\\Background.dat", 1, 1001444, 304, 92, 546,
                                               512, 2, false);
    DecorSprite2.SetAlpha(std::cos(Pi / 3));
    DecorSprite3 = TMeshSprite::CreateFromPack("data\\Background.dat", 2, 1001445, 212, 47, 595,
                                               562, 2, false);
    DecorSprite3.SetAlpha(std::cos(2 * Pi / 3));
}

void CreateGameOverPicture() {
    GameOverPicture = TMeshSprite::Create("data\\GameOver.png", 800, 600, 0, 0, 18, false);
}

void CreateFonts(const char* menuFontName) {
    iTextureMipLevelsSet(0);
    MenuFont = iFontCreate(menuFontName, Camera);
    HudFont = iFontCreate("data\\_fontg\\Fontocide.wid", Camera);
    iTextureMipLevelsSet(1);
}

void CreatePointer() {
    CursorSprite = MakeSprite("data\\sprite.x", "data\\cursor.png", 1.0f, 1.0f);
    iMouseReset(Vec2(0.5f, 0.5f));
    iSpriteScaleSet(CursorSprite, Vec2(2.56f, 2.56f));
    for (int i = 0; i < 10; ++i) {
        CursorTex[i] =
            LoadPackTexture("data\\Cursor.dat", static_cast<std::uint16_t>(i), 1004050 + i);
    }
    CursorFrame = 1;
    iSpriteTextureReset(CursorSprite);
    iSpriteTextureSet(CursorSprite, CursorTex[0]);
}

void CreateMenuSounds() {
    MenuMoveSound = iSoundCreate("sound\\mainmenuchg.WAV", 0);
    ButtonClickSound = iSoundCreate("sound/btn_clk.wav", 0);
}

void ShowMenuBackdrop() {
    MenuBackground.Show();
    DecorSprite1.Show();
    DecorSprite2.Show();
    DecorSprite3.Show();
}

void FirstStart() {
    SeedRandom();
    MenuActive = true;
    AppState = StateMainMenu;
    CreateCamera();
    LightLevel = 200;
    CreateLight();
    iMouseResolutionSet(800);
    iTextureMipLevelsSet(1);
    ShowLoadingPicture();
    CreateBackdropAndMusic();
    CreateDecorations();
    CreateGameOverPicture();
    MainMenu.Init();
    HelpMenu.Init();
    OptMenu.Init();
    ExitMenu.Init();
    CreateFonts("data\\_fontw\\a_RubricaCn.wid");
    CreatePointer();
    EditedSettings = Settings;
    MainMenu.ShowButtons();
    ShowMenuBackdrop();
    iSpriteLocationSet(CursorSprite, Vec2(2.56f, 2.56f));
    iSpriteShow(CursorSprite);
    iSpritePrioritySet(CursorSprite, 1);
    CreateMenuSounds();
    LoadingPicture.Hide();

    LightLevel = 1;
    LightColour = Color4(0.01f, 0.01f, 0.01f, 0.3f);
    iLightDirectionalSet(LightDirection, LightColour);
    iRender();
    PlayMusic("1");
    iSpriteShow(CursorSprite);
    SceneReady = true;
}

// After an engine restart every engine object is made anew; the game state and the screen
// state stay, and the screen they describe is put back (panels come back closed).
void LaterStart() {
    CreateCamera();
    CreateLight();
    iTextureMipLevelsSet(1);
    iMouseResolutionSet(800);
    SeedRandom();
    ShowLoadingPicture();
    CreateBackdropAndMusic();
    MainMenu.CreateButtons();
    OptMenu.Build();
    HelpMenu.Build();
    ExitMenu.Build();
    CreateGameOverPicture();
    CreateDecorations();
    CreateFonts("data\\_fontw\\a_RubricaCN.wid");
    CreatePointer();
    iSpriteShow(CursorSprite);
    iSpritePrioritySet(CursorSprite, 1);
    MainMenu.ShowButtons();
    CreateMenuSounds();
    if (MenuActive) {
        PlayMusic("1");
        ShowMenuBackdrop();
    } else {
        MenuBackground.Hide();
        MainMenu.HideButtons();
        iSpriteHide(CursorSprite);
    }
    LoadingPicture.Hide();
    iRender();
}

} // namespace

int MakeSprite(const std::string& MeshFile, const std::string& TextureFile, float ScaleX,
               float ScaleY) {
    const int sprite = iSpriteCreate(MeshFile.c_str(), 0);
    iSpriteTextureSwap(sprite, iTextureCreate(TextureFile.c_str()));
    iSpriteScaleSet(sprite, Vec2(ScaleX, ScaleY));
    return sprite;
}

void SceneInit() {
    iRenderingDisable();
    SecondsPerCount = 1.0L / static_cast<long double>(platform::PerformanceFrequency());
    FrameCounter = platform::PerformanceCounter();
    if (!SceneReady) {
        FirstStart();
    } else {
        LaterStart();
    }
}
