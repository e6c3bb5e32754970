// The cost of one frame of the real game, headless: its run phase (the game's logic, with the
// engine's bookkeeping around it) and the drawing of the frame, each as min / median / mean / max
// over a few hundred frames, scene by scene.
//
//     bench_frame [scene ...]     measures the scenes named (all if none is), e.g. "main menu"
//
// A scene is one function: called at the start of every frame (frames count from 1), it steers
// the game as a player would and says whether the frame is measured. A scene of play may also
// time single calls of the game (building a level, clearing it) on its own.
#include "display/AssetNames.h"
#include "engine/Inspect.h"
#include "engine/dll3impact.h"
#include "gameplay/Game.h"
#include "gameplay/LevelFileFormat.h"
#include "kit/ScratchFolder.h"
#include "menus/MainMenuActions.h"
#include "objects/FieldPlace.h"
#include "scene/SceneControl.h"
#include "session/HeadlessGame.h"
#include "session/InputPlayer.h"
#include "session/PlayDump.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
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
constexpr long InPlay = MenuReady + 2; // a new game starts at MenuReady; its level is built then
constexpr std::int32_t BurstingCell = 8;
constexpr long double PaddleY = -10;

// --- Timed calls -----------------------------------------------------------------------------

std::vector<double> BuildTimes, ClearTimes; // microseconds

double Microseconds(Clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
}

template <typename Call> void TimeCall(std::vector<double>& times, Call call) {
    const auto start = Clock::now();
    call();
    times.push_back(Microseconds(Clock::now() - start));
}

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

void SkipIntro() {
    Game.IntroActive = false;
    Game.Intro.Running = -1;
    Game.PaddleEntering = false;
}

// A new game from the main menu, straight into play: no banner, no entrance. Says whether the
// level is in play by now.
bool StartPlay(long frame) {
    if (frame == MenuReady)
        StartNewGame();
    if (frame == InPlay)
        SkipIntro();
    return frame >= InPlay;
}

// Level 1 of the game, played by the scripted sessions' autopilot.
Autopilot Pilot;

bool PlayingLevelOne(long frame) {
    if (!StartPlay(frame))
        return false;
    Pilot.Frame();
    return true;
}

// The worst level there can be, every cell a bursting brick (its 8 reserve bricks with it),
// cleared and built again every other frame.
bool LevelRebuilt(long frame) {
    if (!StartPlay(frame) || frame == InPlay || frame % 2 == 1)
        return false;
    TimeCall(ClearTimes, [] { Game.ClearLevel(); });
    Game.SetLevel(0);
    TimeCall(BuildTimes, [] { Game.StartLevel(); });
    return true;
}

// The worst level with all 20 balls out, armoured (each trails particles), every lost ball sent
// back from the middle; the paddle explodes in all its 30 explosions and fires every exhaust,
// held where it is so that it never leaves the field. The armoured balls plough through the
// bricks, so the level is built again every RefillFrames frames to keep the grid nearly full;
// that frame and the one after it (which redraws the whole field) are not measured.
constexpr long RefillFrames = 25;

void SendBall(TBubble& ball, std::size_t n) {
    ball.InPlay = true;
    ball.Launched = true;
    ball.X = -9.5L + static_cast<long double>(n);
    ball.Y = -4;
    ball.Angle = (n % 2 == 0 ? 1 : -1) * (0.2L + 0.05L * static_cast<long double>(n));
    ball.Speed = TBubble::NormalSpeed;
    ball.Mode = TBubble::ModeArmored;
    ball.EffectTime = 1e6L;
    SetMeshTexture(ball.Sprite.Mesh, Game.ArmoredBubbleTex);
    ball.Sprite.Show();
    ball.Place();
}

bool BusyPlay(long frame) {
    if (!StartPlay(frame))
        return false;
    const long sinceRefill = (frame - InPlay) % RefillFrames;
    if (frame > InPlay && sinceRefill == 0) {
        Game.ClearLevel();
        Game.SetLevel(0);
        Game.StartLevel();
        SkipIntro();
    }
    for (std::size_t n = 1; n <= Game.Balls.size(); ++n)
        if (!Game.Balls[n].Launched)
            SendBall(Game.Balls[n], n);
    TBita& paddle = Game.Paddle;
    paddle.Dying = true;
    paddle.Y = PaddleY;
    paddle.FallSpeed = 0;
    for (const TExhaust& exhaust : paddle.Exhausts) {
        iParticleEmitterLocationSet(exhaust.Emitter,
                                    Vec3(static_cast<float>(3.12L * paddle.X), 3 * PaddleY, 1.5f));
        iParticleEmitterEmit(exhaust.Emitter, 100, 1);
    }
    return frame == InPlay || sinceRefill > 1;
}

// Play at its busiest: every capsule falling, every creature wandering or bursting, every missile
// in flight. Capsules fall beside the paddle, so none is caught.
bool EveryActorOut(long frame) {
    if (frame <= MenuReady)
        return false;
    if (frame == MenuReady + 1) {
        StartNewGame();
        return false;
    }
    SkipIntro();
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
    enum Levels { GameLevels, WorstLevel } levels; // the game's level file, or the worst level
};

const Scene Scenes[] = {
    {"main menu", MainMenuAtRest, Scene::GameLevels},
    {"pointer over menu", PointerOverMenu, Scene::GameLevels},
    {"options sliding", OptionsSliding, Scene::GameLevels},
    {"play, level 1", PlayingLevelOne, Scene::GameLevels},
    {"level rebuilt", LevelRebuilt, Scene::WorstLevel},
    {"busy play", BusyPlay, Scene::WorstLevel},
    {"every actor out", EveryActorOut, Scene::GameLevels},
};

// The bytes of a level file holding one level, every cell a bursting brick.
std::string WorstLevelFile() {
    std::string bytes;
    const auto append = [&](std::int32_t value) {
        const auto word = static_cast<std::uint32_t>(value);
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<char>(word >> shift & 0xff));
    };
    append(1);
    for (int cell = 0; cell < LevelGridSize * LevelGridSize; ++cell)
        append(EncodeLevelCell(BurstingCell));
    return bytes;
}

// --- Measuring -------------------------------------------------------------------------------

struct Samples {
    std::vector<double> logic, draw; // microseconds
};

// Every frame is drawn, measured or not, so that each drawing redraws only what changed since
// the frame before, as in the window.
Samples Run(const Scene& scene) {
    GameFolder folder;
    if (scene.levels == Scene::WorstLevel) {
        std::filesystem::remove(folder.Path() / asset::DiskPath(asset::LevelsFile));
        folder.Write(asset::DiskPath(asset::LevelsFile), WorstLevelFile());
    }
    const SceneSteer& steer = scene.steer;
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

// What the last frame of a scene held, to show that it stayed as busy as it claims.
void PrintField(const char* scene) {
    const auto alive = std::count_if(Game.Blocks.begin(), Game.Blocks.end(),
                                     [](const TBlock& block) { return block.Alive; });
    const auto balls = std::count_if(Game.Balls.begin(), Game.Balls.end(),
                                     [](const TBubble& ball) { return ball.Launched; });
    const auto explosions =
        std::count_if(Game.Paddle.Explosions.begin(), Game.Paddle.Explosions.end(),
                      [](const TExplo& explosion) { return explosion.Active; });
    std::printf("%-18s at the end: %zu Blocks (%td alive), %td balls in flight, %td paddle "
                "explosions\n",
                scene, Game.Blocks.size(), alive, balls, explosions);
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> chosen(argv + 1, argv + argc);
    std::printf("%-18s %-6s %6s %10s %10s %10s %10s   (microseconds)\n", "scene", "part", "frames",
                "min", "median", "mean", "max");
    for (const Scene& scene : Scenes) {
        if (!chosen.empty() && std::find(chosen.begin(), chosen.end(), scene.name) == chosen.end())
            continue;
        BuildTimes.clear();
        ClearTimes.clear();
        const Samples samples = Run(scene);
        Print(scene.name, "logic", samples.logic);
        Print(scene.name, "draw", samples.draw);
        if (!BuildTimes.empty()) {
            Print(scene.name, "build", BuildTimes);
            Print(scene.name, "clear", ClearTimes);
        }
        if (scene.levels == Scene::WorstLevel)
            PrintField(scene.name);
    }
    return 0;
}
