#include "gameplay/Game.h"
#include "menus/ExitMenu.h"
#include "menus/HelpMenu.h"
#include "menus/InputRouting.h"
#include "menus/MainMenu.h"
#include "menus/OptMenu.h"
#include "platform/Platform.h"
#include "scene/Scene.h"

#include <cmath>
#include <numbers>

std::uint8_t AppState = 0;
bool MenuActive = false;
std::int32_t LightLevel = 0;
TVec3 LightDirection{};
TColor4 LightColour{};

namespace {

// The start-up fade: 99 frames of +1 up to 100, then 50 frames of +2 up to 200. Nothing else
// runs while it lasts. Returns false once it is over.
bool StepStartupFade() {
    if (LightLevel <= 0 || LightLevel >= 200) {
        return false;
    }
    ++LightLevel;
    if (LightLevel > 100) {
        ++LightLevel;
    }
    const float level = static_cast<float>(LightLevel) / 100;
    LightColour = Color4(level, level, level, 0.3f);
    iLightDirectionalSet(LightDirection, LightColour);
    return true;
}

// The pointer steps to its next frame every 50 ms, at most once a frame.
void AnimatePointer() {
    const std::uint32_t now = platform::TickCount();
    if (now - CursorTick <= 50) {
        return;
    }
    CursorTick = now;
    iSpriteTextureReset(CursorSprite);
    CursorFrame = CursorFrame + 1 > 10 ? 1 : CursorFrame + 1;
    iSpriteTextureSet(CursorSprite, CursorTex[CursorFrame - 1]);
}

// The backdrop's decorations pulse a third of a pulse apart, about 4.1 s a pulse.
void PulseDecorations() {
    constexpr long double TwoPi = 2 * std::numbers::pi_v<long double>;
    DecorPhase += FrameStep() * 0.02L;
    if (DecorPhase > TwoPi) {
        DecorPhase = 0;
    }
    DecorSprite1.SetAlpha(static_cast<float>(std::sin(DecorPhase)));
    DecorSprite2.SetAlpha(static_cast<float>(std::sin(DecorPhase + 2 * TwoPi / 3)));
    DecorSprite3.SetAlpha(static_cast<float>(std::sin(DecorPhase + TwoPi / 3)));
}

// Play does not exist yet: a new game comes straight back to the main menu.
void ReturnToMenuInsteadOfPlay() {
    MainMenu.ShowButtons();
    MenuBackground.Show();
    iSpriteShow(CursorSprite);
    MenuActive = true;
    PlayMusic("1");
    AppState = StateMainMenu;
}

void UpdateMenus() {
    OptMenu.Update();
    HelpMenu.Update();
    MainMenu.Update();
    if (IsDialogState(AppState)) {
        ExitMenu.Update();
    }
}

bool HudShown() {
    return (AppState == StatePlay || AppState == StatePaused || AppState == StateExitToMenu) &&
           !Game.GameOver;
}

} // namespace

void SceneRun() {
    PrevFrameCounter = FrameCounter;
    FrameCounter = platform::PerformanceCounter();

    if (!StepStartupFade()) {
        RouteKeyboard();
        TrackPointer();
        RouteMouseClicks();
        AnimatePointer();
        if (IsDialogState(AppState) || AppState == StateSending) {
            ExitMenu.DrawTexts();
        }
        if (AppState == StateBuildLevel) {
            ReturnToMenuInsteadOfPlay();
        }
        if (MenuActive) {
            PulseDecorations();
        }
        UpdateMenus();
        if (HudShown()) {
            PrintHud();
        }
    }
    iRender();
}
