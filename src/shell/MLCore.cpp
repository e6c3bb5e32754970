#include "shell/MLCore.h"

#include "display/AssetNames.h"
#include "engine/dll3impact.h"
#include "menus/PlayRoutes.h"
#include "platform/KeyCodes.h"
#include "records/ConnThrd.h"
#include "records/GameRecording.h"
#include "records/WorldFetch.h"
#include "scene/SceneControl.h"
#include "state/ReplayState.h"
#include "state/RunRequests.h"
#include "state/ScreenState.h"
#include "state/StoredFiles.h"
#include "state/WindowPlace.h"

#include <vector>

TShell Shell;

namespace {

constexpr int AltTabHotKey = 100;
constexpr int AltF4HotKey = 101;

void SetScreenModeFromSettings(TEngineSetup& setup) {
    setup.ScreenMode = Settings.Windowed == 1 ? 0 : -1;
}

platform::WindowHandle CreateWindowFor(const TEngineSetup& setup) {
    return platform::CreateGameWindow(setup.ClassName, setup.Title, setup.Left, setup.Top,
                                      setup.Right - setup.Left, setup.Bottom - setup.Top);
}

std::vector<TWindowPlace> UsableAreas() {
    std::vector<TWindowPlace> areas;
    for (const platform::Rect& area : platform::UsableDisplayAreas()) {
        areas.push_back({area.left, area.top, area.right - area.left, area.bottom - area.top});
    }
    return areas;
}

void PlaceWindow(TEngineSetup& setup, const TWindowPlace& place) {
    setup.Left = place.Left;
    setup.Top = place.Top;
    setup.Right = place.Left + place.Width;
    setup.Bottom = place.Top + place.Height;
}

// Where the player left the window, for the next run and the next start.
void KeepWindowPlace(TEngineSetup& setup, platform::WindowHandle window) {
    if (setup.ScreenMode != 0) {
        return;
    }
    platform::Rect rect = platform::WindowRect(window);
    rect.top += platform::CaptionHeight();
    const TWindowPlace place =
        PlaceToKeep({rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top},
                    platform::WindowFrame(window));
    const TWindowPlace before{setup.Left, setup.Top, setup.Right - setup.Left,
                              setup.Bottom - setup.Top};
    if (place == before || place.Width < platform::SmallestWindowWidth ||
        place.Height < platform::SmallestWindowHeight) {
        return;
    }
    PlaceWindow(setup, place);
    SaveWindowPlace(place);
}

enum class WaitOutcome { BroughtBack, FreshStart, End };

// The run ended on a request to leave full screen: the new window waits, minimised and in the
// task bar, until the player brings it back. Closing it there ends the program.
WaitOutcome WaitForReactivation(platform::WindowHandle window) {
    platform::ShowWindowMinimised(window);
    platform::Message message{};
    int result = 0;
    while ((result = platform::GetMessage(window, message)) > 0) {
        if (message.kind == platform::MessageKind::Close) {
            platform::DestroyGameWindow(window);
            return WaitOutcome::End;
        }
        GameWindowProc(message);
        const bool broughtBack =
            message.kind == platform::MessageKind::Activate && message.wParam == 1;
        if (!Shell.WindowProcActive || broughtBack) {
            break;
        }
    }
    platform::ShowWindowNormal(window);
    RunRequests.RestartRequested = 0;
    if (result >= 0) {
        return WaitOutcome::BroughtBack;
    }
    platform::DestroyGameWindow(window);
    const bool again = platform::AskYesNo(
        "Fatal error", "Critical error on GetMessage function. Try to reset program? If No, then "
                       "saved data will be losed!");
    return again ? WaitOutcome::FreshStart : WaitOutcome::End;
}

void RegisterFullScreenHotKeys(platform::WindowHandle window) {
    if (iDisplayMode() > 0) {
        platform::RegisterHotKey(window, AltTabHotKey, Shell.KeyTable[key::Tab]);
    }
    if (iDisplayMode() > 0) {
        platform::RegisterHotKey(window, AltF4HotKey, Shell.KeyTable[key::F4]);
    }
}

void UnregisterFullScreenHotKeys(platform::WindowHandle window) {
    if (iDisplayMode() > 0) {
        platform::UnregisterHotKey(window, AltTabHotKey);
    }
    if (iDisplayMode() > 0) {
        platform::UnregisterHotKey(window, AltF4HotKey);
    }
}

// A player who turns to another program, minimises the game or has it covered, or whose
// controller comes unplugged, finds it paused on return, in a window as in full screen (where the
// engine run ends and a new one restores the pause), until they go on. A recorded game being
// watched plays on: its own pauses are in the recording.
void PauseWhileAway() {
    if (Screen.AppState == StatePlay && !Replay.Playing && i3ImpactIsReady() != 0 &&
        i3ImpactIsInitializing() == 0) {
        PauseGame();
        NoteAwayPause();
    }
}

// One pass of the engine's phases. Returns false when the phase loop is to end.
bool RunPhases(TEngineSetup& setup) {
    platform::Message message{};
    if (platform::PeekMessage(message)) {
        GameWindowProc(message);
        return true;
    }
    if (i3ImpactIsActive() == 0 || i3ImpactIsReady() == 0) {
        return true;
    }
    i3ImpactMain();
    if (i3ImpactIsExecuting() == 0) {
        return true;
    }
    if (i3ImpactIsInitializing() != 0) {
        i3ImpactInitBegin();
        SceneInit();
        i3ImpactInitEnd();
        if (i3ImpactErrorFlag() != 0) {
            return false;
        }
    }
    if (i3ImpactIsRendering() == 0) {
        return false;
    }
    if (i3ImpactIsSkippingRunPhase() == 0) {
        i3ImpactRunBegin();
        SceneRun();
        setup.BossKey = Settings.BossKey;
        iKeyClick(setup.BossKey);
        i3ImpactRunEnd();
        if (RunRequests.RestartRequested != 0 || i3ImpactErrorFlag() != 0) {
            return false;
        }
    }
    if (i3ImpactIsSkippingRenderPhase() == 0) {
        i3ImpactRender();
    }
    return true;
}

void RunOpenEngine(TEngineSetup& setup, platform::WindowHandle window) {
    const std::int32_t block[6] = {
        0, 0, setup.EngineParam3, setup.EngineParam4, setup.ScreenMode, setup.EngineParam6};
    if (i3ImpactSettings(block) == 0) {
        return;
    }
    RegisterFullScreenHotKeys(window);
    while (i3ImpactIsRendering() != 0 && RunPhases(setup)) {
    }
    i3ImpactExitBegin();
    i3ImpactExitEnd();
}

} // namespace

// The platform's window is made by its client size, so no caption is added.
void InitEngineSetup(TEngineSetup& setup) {
    PlaceWindow(setup, FirstWindowPlace(UsableAreas().front()));
    setup.ClassName = GameWindowClass;
    setup.Title = GameWindowTitle;
    setup.EngineParam3 = 15360000;
    setup.ScreenMode = -1;
    setup.EngineParam4 = 0;
    setup.EngineParam6 = -1;
    setup.PacingMode = 0;
    setup.RenderHz = 75.0f;
    setup.SimulationHz = 75.0f;
    setup.BossKey = key::F6;
}

// Hot keys are registered with the platform by DirectInput code; the table says which codes the
// desktop keyboard can deliver as hot keys.
void FillKeyTable() {
    Shell.KeyTable.fill(0);
    for (int code = key::Escape; code <= key::F12; ++code) {
        Shell.KeyTable[code] = static_cast<std::uint8_t>(code);
    }
    for (int code : {key::PadEnter, key::RightCtrl, key::PadDivide, key::PrintScreen, key::RightAlt,
                     key::Pause, key::Home, key::Up, key::PageUp, key::Left, key::Right, key::End,
                     key::Down, key::PageDown, key::Insert, key::Delete, key::LeftWindows,
                     key::RightWindows, key::Apps}) {
        Shell.KeyTable[code] = static_cast<std::uint8_t>(code);
    }
}

void GameWindowProc(const platform::Message& message) {
    if (!Shell.WindowProcActive) {
        return;
    }
    using platform::MessageKind;
    switch (message.kind) {
    case MessageKind::Activate:
        // Only the window coming back counts: on the desktop, minimising the new window itself
        // deactivates it.
        if (RunRequests.MinimiseOnWait && message.wParam == 1) {
            platform::PostQuitMessage();
            Shell.WindowProcActive = false;
        }
        break;
    case MessageKind::Paint:
        if (i3ImpactIsReady() != 0) {
            iScreenWipe(0, 0, 0);
        }
        break;
    case MessageKind::Close:
        i3ImpactIsRenderingSet(0);
        platform::PostQuitMessage();
        break;
    case MessageKind::ActivateApp:
        if (message.wParam == 0) {
            PauseWhileAway();
        }
        if (message.wParam == 0 && i3ImpactIsInitializing() == 0 && i3ImpactIsRendering() != 0 &&
            iDisplayMode() > 0) {
            SetRestartRequest(-1);
        }
        break;
    case MessageKind::ControllerRemoved:
        PauseWhileAway();
        break;
    case MessageKind::HotKey:
        if (Screen.AppState == StateOptionsBossKey) {
            Screen.AppState = StateOptions;
        }
        break;
    case MessageKind::Quit:
        break;
    }
}

void RunEngine(TEngineSetup& setup) {
    FillKeyTable();
    RunRequests.RestartRequested = 0;
    for (;;) {
        const platform::WindowHandle window = CreateWindowFor(setup);
        setup.BossKey = Settings.BossKey;
        if (RunRequests.RestartRequested != 0) {
            if (RunRequests.DisplayModeChange) {
                RunRequests.RestartRequested = 0;
                SetScreenModeFromSettings(setup);
                RunRequests.DisplayModeChange = false;
            } else {
                const WaitOutcome outcome = WaitForReactivation(window);
                if (outcome == WaitOutcome::End) {
                    return;
                }
                if (outcome == WaitOutcome::FreshStart) {
                    continue;
                }
            }
        }
        i3ImpactErrorFlagSet(0);
        RunRequests.MinimiseOnWait = false;
        Shell.WindowProcActive = true;
        if (i3ImpactOpen(window, 0) != 0) {
            RunOpenEngine(setup, window);
        }
        UnregisterFullScreenHotKeys(window);
        KeepWindowPlace(setup, window);
        i3ImpactClose();
        platform::DestroyGameWindow(window);
        if (RunRequests.RestartRequested == 0) {
            return;
        }
    }
}

void RunProgram() {
    platform::KeepFreedMemory();
    if (const std::optional<TResumeState> resume = LoadStoredFiles()) {
        Screen.AppState = resume->AppState;
        Screen.MenuActive = resume->MenuActive;
    }
    InitEngineSetup(Shell.EngineSetup);
    if (const std::optional<TWindowPlace> kept = LoadWindowPlace(UsableAreas())) {
        PlaceWindow(Shell.EngineSetup, *kept);
    }
    SetScreenModeFromSettings(Shell.EngineSetup);
    Shell.EngineSetup.BossKey = Settings.BossKey;
    RunEngine(Shell.EngineSetup);
    CloseGameRecording(); // a game still going is kept as far as it went
    SubmitThread.Stop();  // a send or a fetch still running gives up; nothing outlives the program
    WorldFetch.Stop();
    platform::OpenWithDesktop(platform::ResolvePath(asset::PlayShortcut));
}
