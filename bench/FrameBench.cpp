// The cost of one frame of the real game, headless: its run phase (the game's logic, with the
// engine's bookkeeping around it) and the drawing of the frame, each as min / median / mean / max
// over a few hundred frames, scene by scene.
//
//     bench_frame [scene ...]     measures the scenes named (all if none is), e.g. "main menu"
//
// A scene is one function: called at the start of every frame (frames count from 1), it steers
// the game as a player would and says whether the frame is measured.
#include "engine/Inspect.h"
#include "gameplay/Game.h"
#include "kit/ScratchFolder.h"
#include "menus/MainMenuActions.h"
#include "scene/SceneControl.h"
#include "session/HeadlessGame.h"
#include "session/InputPlayer.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using SceneSteer = std::function<bool(long frame)>;

constexpr long MenuReady = 160; // the start-up fade takes 149 frames
constexpr std::size_t FramesMeasured = 300;
constexpr long SlideFrames = 34; // a panel slides in (or out) over 33 frames
// The pointer's sweep over the main menu's buttons, in layout pixels.
constexpr float PointerX = 150, PointerTop = 300, PointerBottom = 540;
constexpr long PointerSweepFrames = 60;

// --- Scenes ----------------------------------------------------------------------------------

// The pointer, moved as a player's hand moves it (engine pointer and desktop cursor agree).
InputPlayer Hand;

bool MainMenuAtRest(long frame) {
    return frame > MenuReady;
}

// The pointer runs up and down the column of buttons, as a player's hand wanders over the
// menu: the buttons it crosses fade in and out.
bool PointerOverMenu(long frame) {
    if (frame <= MenuReady)
        return false;
    const long step = (frame - MenuReady) % (2 * PointerSweepFrames);
    const long along = step < PointerSweepFrames ? step : 2 * PointerSweepFrames - step;
    const float y = PointerTop + (PointerBottom - PointerTop) * static_cast<float>(along) /
                                     static_cast<float>(PointerSweepFrames);
    Hand.MoveTo(PointerX, y);
    return true;
}

// The options panel slides in, then out again, and so on.
bool OptionsSliding(long frame) {
    if (frame <= MenuReady)
        return false;
    if ((frame - MenuReady) % SlideFrames == 1)
        ToggleOptions();
    return true;
}

// Play at its busiest: every capsule falling, every creature wandering or bursting, every missile
// in flight. Capsules fall beside the paddle, so none is caught.
bool BusyPlay(long frame) {
    if (frame <= MenuReady)
        return false;
    if (frame == MenuReady + 1) {
        StartNewGame();
        return false;
    }
    Game.IntroActive = false;
    Game.Intro.Running = -1;
    Game.PaddleEntering = false;
    Game.SetLives(3);
    Game.TimeLeft = 200;
    for (std::size_t n = 0; n < Game.Bonuses.size(); ++n) {
        if (!Game.Bonuses[n].Active) {
            const long double side = n % 2 == 0 ? -1 : 1;
            Game.Bonuses[n].Release(side * (6 + static_cast<long double>(n % 8)), 10);
        }
    }
    for (TEnemy& enemy : Game.Enemies) {
        if (!enemy.Active && !enemy.Explosion.Active)
            enemy.Release(-10 + 2.5L * enemy.Kind, 6);
    }
    TBita& paddle = Game.Paddle;
    for (TBitaMissile& shot : paddle.Shots) {
        if (!shot.Active)
            shot.Launch(paddle.X + (frame % 2 == 0 ? 1.5L : -1.5L), paddle.Y);
    }
    return frame > MenuReady + 10;
}

struct Scene {
    const char* name;
    SceneSteer steer;
};

const Scene Scenes[] = {
    {"main menu", MainMenuAtRest},
    {"pointer over menu", PointerOverMenu},
    {"options sliding", OptionsSliding},
    {"busy play", BusyPlay},
};

// --- Measuring -------------------------------------------------------------------------------

struct Samples {
    std::vector<double> logic, draw; // microseconds
};

double Microseconds(Clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
}

// Every frame is drawn, measured or not, so that each drawing redraws only what changed since
// the frame before, as in the window.
Samples Run(const SceneSteer& steer) {
    GameFolder folder;
    Samples samples;
    bool logicMeasured = false;
    Clock::time_point logicStart;
    RunHeadlessProgram([&](long frame) {
        if (logicMeasured) {
            samples.logic.push_back(Microseconds(Clock::now() - logicStart));
            if (samples.logic.size() == FramesMeasured)
                CloseGameWindow();
        }
        const bool measured = steer(frame) && samples.draw.size() < FramesMeasured;
        const auto drawStart = Clock::now();
        engine::DrawFrame();
        if (measured)
            samples.draw.push_back(Microseconds(Clock::now() - drawStart));
        logicMeasured = measured;
        logicStart = Clock::now();
    });
    return samples;
}

void Print(const char* scene, const char* part, std::vector<double> values) {
    if (values.empty()) {
        std::printf("%-18s %-6s no frames\n", scene, part);
        return;
    }
    std::sort(values.begin(), values.end());
    const double mean = std::accumulate(values.begin(), values.end(), 0.0) / values.size();
    std::printf("%-18s %-6s %6zu %10.1f %10.1f %10.1f %10.1f\n", scene, part, values.size(),
                values.front(), values[values.size() / 2], mean, values.back());
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> chosen(argv + 1, argv + argc);
    std::printf("%-18s %-6s %6s %10s %10s %10s %10s   (microseconds)\n", "scene", "part", "frames",
                "min", "median", "mean", "max");
    for (const Scene& scene : Scenes) {
        if (!chosen.empty() && std::find(chosen.begin(), chosen.end(), scene.name) == chosen.end())
            continue;
        const Samples samples = Run(scene.steer);
        Print(scene.name, "logic", samples.logic);
        Print(scene.name, "draw", samples.draw);
    }
    return 0;
}
