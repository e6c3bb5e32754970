// A long session of the real game, headless, played as a tireless player plays it: the autopilot
// plays game after game; capsules of every kind and creatures are let loose now and then; after a
// while the autopilot misses on purpose until the game ends, and a score that enters the table
// gets its name typed in; in the middle of levels the display mode changes, the game pauses and
// the boss key hides it. Every frame it checks what a player would see go wrong; at the end, that
// the memory held has not grown since the first level.
//
//     brellosoak [frames] [seed]     plays that many frames (100000 if not given); exits with 1
//                                    on the first check that fails, naming the frame and the check
#include "engine/Inspect.h"
#include "gameplay/Game.h"
#include "gameplay/LevelFile.h"
#include "kit/ScratchFolder.h"
#include "menus/ExitMenu.h"
#include "menus/MainMenu.h"
#include "objects/FieldGeometry.h"
#include "platform/KeyCodes.h"
#include "platform/Platform.h"
#include "records/RecordInputMenu.h"
#include "scene/SceneControl.h"
#include "session/HeadlessGame.h"
#include "session/InputPlayer.h"
#include "session/PlayDump.h"
#include "state/RunRequests.h"
#include "state/ScreenState.h"
#include "state/StoredFiles.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <tuple>
#include <unistd.h>

namespace {

constexpr long DefaultFrames = 100000;
constexpr std::uint32_t DefaultSeed = 1;

// What happens when, in frames of play proper.
constexpr long CapsuleEvery = 230;  // a capsule of the next kind, just above the paddle
constexpr long CreatureEvery = 900; // a creature of the next kind, among the bricks
constexpr long RestartEvery = 1100; // a display-mode change, windowed and full screen in turn
constexpr long PauseEvery = 700, PauseFrames = 45;
constexpr long BossEvery = 1500, BossFrames = 90;
// On the second level of a game the clock is squeezed until it runs out once: a less-time
// capsule just above the paddle this often.
constexpr long SqueezeEvery = 40;
constexpr int SqueezedLevel = 2;
// Games are played well for this long, short and long in turn; then the autopilot misses.
constexpr long ShortGame = 600, LongGame = 15000;
constexpr long MenuKeyEvery = 12;      // frames between keys in the menus: a panel slides in first
constexpr long double CapsuleDrop = 4; // how far above the paddle a capsule starts
constexpr std::array<long double, 3> CreatureX{-8, 0, 8};
constexpr long double CreatureY = 4;
constexpr std::array<int, 4> NameKeys{key::S, key::O, key::A, key::K};
constexpr double MaxMemoryGrowth = 0.05;

constexpr int CapsuleKinds = TPlayField::BonusKinds;
constexpr int MoreTimeKind = 2, LessTimeKind = 4;

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer holds freed blocks back (256 MiB of them unless told otherwise) to catch their
// late use; every display-mode change frees all the pictures, so the resident size would measure
// that hold. A small one still catches a block used just after it was freed; ASAN_OPTIONS can set
// another.
extern "C" const char* __asan_default_options() {
    return "quarantine_size_mb=4";
}
#endif

#if defined(__SANITIZE_ADDRESS__)
// Under AddressSanitizer the resident size also holds the sanitizer's own memory (its shadow of
// every page touched, the freed blocks it holds back, its caches), which grows with the pages the
// allocator happens to use; the game's own memory is the heap's live bytes.
constexpr const char* MemoryMeasured = "heap in use";
// The sanitizer's allocator answers this (its header comes with clang, not with gcc).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
long MemoryHeld() {
    return static_cast<long>(__sanitizer_get_current_allocated_bytes());
}
#else
constexpr const char* MemoryMeasured = "resident memory";
long MemoryHeld() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}
#endif

bool GameOnScreen() {
    return Screen.AppState == StatePlay || Screen.AppState == StatePaused;
}

// Play proper: no banner, no entrance, no game-over picture.
bool PlainPlay() {
    return Screen.AppState == StatePlay && !Game.IntroActive && !Game.PaddleEntering &&
           !Game.CompleteActive && !Game.TimeOverActive && !Game.GameOver;
}

// Why a ball in play is outside the field, or "" when it is inside. A ball at rest rides in with
// the paddle from beyond the right wall.
std::string OutsideTheField(const TBubble& ball) {
    if (!ball.Launched && Game.PaddleEntering) {
        return "";
    }
    const long double sideWallsEnd = LeftWall.CenterY - LeftWall.HalfHeight;
    const long double left = LeftWall.CenterX + LeftWall.HalfWidth;
    const long double right = RightWall.CenterX - RightWall.HalfWidth;
    if (ball.Y > TopWall.CenterY - TopWall.HalfHeight) {
        return "in the top wall";
    }
    if (ball.Y > sideWallsEnd && (ball.X < left || ball.X > right)) {
        return "in a side wall";
    }
    if (ball.Y < TBubble::LostBelow || std::fabs(ball.X) > TBubble::LostBeside) {
        return "beyond the field";
    }
    return "";
}

// What the checks compare with: the game as the previous frame left it.
struct TSeen {
    std::uint8_t AppState = 0;
    int Lives = 0;
    long double TimeLeft = 0;
    bool Intro = false, Complete = false, TimeOver = false, GameOver = false;
    std::array<bool, std::tuple_size_v<decltype(TGame::Bonuses)>> Capsules{};
    std::array<bool, std::tuple_size_v<decltype(TGame::Enemies)>> Creatures{};
    std::array<bool, decltype(TGame::Balls)::size() + 1> Balls{};
    std::array<long double, decltype(TGame::Balls)::size() + 1> BallX{}, BallY{};
};

TSeen SeeGame() {
    TSeen seen;
    seen.AppState = Screen.AppState;
    seen.Lives = Game.GetLives();
    seen.TimeLeft = Game.TimeLeft;
    seen.Intro = Game.IntroActive;
    seen.Complete = Game.CompleteActive;
    seen.TimeOver = Game.TimeOverActive;
    seen.GameOver = Game.GameOver;
    for (std::size_t i = 0; i < Game.Bonuses.size(); ++i) {
        seen.Capsules[i] = Game.Bonuses[i].Active;
    }
    for (std::size_t i = 0; i < Game.Enemies.size(); ++i) {
        seen.Creatures[i] = Game.Enemies[i].Active;
    }
    for (std::size_t n = 1; n <= Game.Balls.size(); ++n) {
        seen.Balls[n] = Game.Balls[n].InPlay;
        seen.BallX[n] = Game.Balls[n].X;
        seen.BallY[n] = Game.Balls[n].Y;
    }
    return seen;
}

struct TCounts {
    long Frames = 0, Games = 0, LevelsCompleted = 0, TimeOuts = 0, BallsLost = 0, LivesLost = 0;
    long ScoresEntered = 0, CreaturesReleased = 0, CreaturesDestroyed = 0, Restarts = 0, Pauses = 0,
         BossKeys = 0;
    std::array<long, CapsuleKinds + 1> Released{}, Caught{};
    long FirstLevelMemory = 0, LastMemory = 0;
};

class Soak {
  public:
    explicit Soak(long frames) : Total(frames) {}

    void Frame();
    int Report() const;

  private:
    void Fail(const std::string& what);
    void Check();
    void CheckBalls();
    void CheckClock(bool levelBuilt, bool moreTimeCaught);
    void CheckRestart();
    void Count(bool levelBuilt, bool& moreTimeCaught);
    void Play();
    void Miss();
    void Hold(int key);
    void LetThingsLoose();
    void Interrupt();
    void ComeBack();
    void UseMenus();

    long Total;
    InputPlayer Hands;
    std::optional<Autopilot> Pilot{std::in_place};
    int Held = 0; // the arrow key held while missing
    TSeen Seen;
    TCounts Counts;
    int LevelCount = 0;
    bool Closing = false;
    std::string Failure;

    long PlayFrames = 0;       // frames of play proper, over all games
    long GameFrames = 0;       // frames in play, this game
    bool GameStarting = false; // asked for at the main menu; its first level is level 1
    int ExpectedLevel = 0;     // of the next level built
    long LastMenuKey = 0;      // the frame of the last key in the menus
    std::size_t Typed = 0;     // letters of the name typed
    long ComeBackAt = 0;       // frame at which a pause ends or the hidden game is brought back
    bool BossHid = false;
    std::uint8_t ExpectedScreen = 0; // after a pause key or the boss key; 0 for no expectation
    int NextCapsule = 1, NextCreature = 1;
    bool TimedOutThisGame = false;
    struct {
        bool Pending = false;
        std::uint8_t AppState = 0;
        int Level = 0, Opens = 0;
    } Restart;
};

void Soak::Fail(const std::string& what) {
    if (Failure.empty()) {
        Failure = "frame " + std::to_string(Counts.Frames) + ": " + what;
    }
}

void Soak::Frame() {
    ++Counts.Frames;
    Hands.StartFrame(Counts.Frames);
    if (Closing) {
        return;
    }
    if (Counts.Frames == 1) {
        LevelCount = LevelsInFile();
        // Full screen, the boss key ends the engine run: the player brings the window back.
        platform::test::SetIdleHandler([] {
            for (const auto& window : platform::test::Windows()) {
                if (window.minimised) {
                    platform::test::RestoreWindow(window.handle);
                }
            }
        });
    }
    Check();
    if (Counts.Frames >= Total || !Failure.empty()) {
        Counts.LastMemory = MemoryHeld();
        Closing = true;
        CloseGameWindow();
        return;
    }
    if (Animation.LightLevel < 200) {
        return; // the start-up fade
    }
    if (Screen.AppState == StatePlay || Screen.AppState == StatePaused) {
        Play();
    } else {
        UseMenus();
    }
}

// --- Checks: the game after the frame before --------------------------------------------------

void Soak::Check() {
    if (Game.GetScore() < 0) {
        Fail("the score is negative: " + std::to_string(Game.GetScore()));
    }
    CheckRestart();
    if (ExpectedScreen != 0 && Screen.AppState != ExpectedScreen) {
        Fail("screen " + std::to_string(Screen.AppState) + " after the key, " +
             std::to_string(ExpectedScreen) + " expected");
    }
    ExpectedScreen = 0;
    const bool levelBuilt = GameOnScreen() && Game.IntroActive && !Seen.Intro;
    bool moreTimeCaught = false;
    if (GameOnScreen()) {
        Count(levelBuilt, moreTimeCaught);
        if (Game.GetLevel() < 1 || Game.GetLevel() > LevelCount) {
            Fail("level " + std::to_string(Game.GetLevel()) + " of " + std::to_string(LevelCount));
        }
        CheckBalls();
        CheckClock(levelBuilt, moreTimeCaught);
    }
    const bool levelEnded = (Game.CompleteActive && !Seen.Complete) ||
                            (Game.TimeOverActive && !Seen.TimeOver) ||
                            (Game.GameOver && !Seen.GameOver);
    if (levelEnded && Counts.FirstLevelMemory == 0) {
        Counts.FirstLevelMemory = MemoryHeld();
    }
    Seen = SeeGame();
}

void Soak::CheckBalls() {
    for (std::size_t n = 1; n <= Game.Balls.size(); ++n) {
        const TBubble& ball = Game.Balls[n];
        const std::string where = ball.InPlay ? OutsideTheField(ball) : "";
        if (!where.empty()) {
            Fail("ball " + std::to_string(n) + " " + where + " at (" +
                 std::to_string(static_cast<double>(ball.X)) + ", " +
                 std::to_string(static_cast<double>(ball.Y)) + ")");
        }
        const bool paused = Screen.AppState == StatePaused && Seen.AppState == StatePaused;
        if (paused && ball.InPlay && (ball.X != Seen.BallX[n] || ball.Y != Seen.BallY[n])) {
            Fail("ball " + std::to_string(n) + " moved while the game was paused");
        }
    }
}

// A level starts with its full time; the clock never goes up but by a caught more-time capsule,
// stands still while the game is paused and is never below zero in play proper.
void Soak::CheckClock(bool levelBuilt, bool moreTimeCaught) {
    const long double limit = TGame::TimeLimit(Game.GetLevel());
    if (levelBuilt) {
        if (Game.GetLevel() != ExpectedLevel) {
            Fail("level " + std::to_string(Game.GetLevel()) + " started, " +
                 std::to_string(ExpectedLevel) + " expected");
        }
        if (Game.TimeLeft != limit) {
            Fail("level " + std::to_string(Game.GetLevel()) + " started with " +
                 std::to_string(static_cast<double>(Game.TimeLeft)) + " s");
        }
        return;
    }
    if (Game.TimeLeft > Seen.TimeLeft && !moreTimeCaught) {
        Fail("the level clock went up from " + std::to_string(static_cast<double>(Seen.TimeLeft)));
    }
    if (Screen.AppState == StatePaused && Seen.AppState == StatePaused &&
        Game.TimeLeft != Seen.TimeLeft) {
        Fail("the level clock ran while the game was paused");
    }
    if (PlainPlay() && Game.TimeLeft < 0) {
        Fail("the level clock is below zero in play");
    }
}

// An engine restart in the middle of a level leaves the game where it was.
void Soak::CheckRestart() {
    if (!Restart.Pending) {
        return;
    }
    Restart.Pending = false;
    if (engine::OpenCount() != Restart.Opens + 1) {
        Fail("the display-mode change did not restart the engine");
    }
    if (Screen.AppState != Restart.AppState || Game.GetLevel() != Restart.Level) {
        Fail("the display-mode change lost the game: screen " + std::to_string(Screen.AppState) +
             ", level " + std::to_string(Game.GetLevel()));
    }
}

// What happened in the frame before: a capsule gone neither below the field nor with a new
// level was caught; a creature gone with an explosion was shot down. A new level takes what was
// out with it.
void Soak::Count(bool levelBuilt, bool& moreTimeCaught) {
    if (levelBuilt && GameStarting) {
        GameStarting = false;
        ++Counts.Games;
        GameFrames = 0;
        TimedOutThisGame = false;
        if (Game.GetScore() != 0) {
            Fail("a new game started with " + std::to_string(Game.GetScore()) + " points");
        }
    } else {
        Counts.LivesLost += Game.GetLives() < Seen.Lives ? Seen.Lives - Game.GetLives() : 0;
    }
    // The last life goes with the game: the counter stays.
    Counts.LivesLost += Game.GameOver && !Seen.GameOver && !Seen.Complete ? 1 : 0;
    if (Game.CompleteActive && !Seen.Complete) {
        ++Counts.LevelsCompleted;
        ExpectedLevel = Game.GetLevel() + 1;
    }
    if (Game.TimeOverActive && !Seen.TimeOver) {
        ++Counts.TimeOuts;
        ExpectedLevel = Game.GetLevel();
        TimedOutThisGame = true;
    }
    if (levelBuilt) {
        return;
    }
    for (std::size_t i = 0; i < Game.Bonuses.size(); ++i) {
        const TBonus& capsule = Game.Bonuses[i];
        if (Seen.Capsules[i] && !capsule.Active && capsule.Y >= TBonus::LostBelow) {
            ++Counts.Caught[static_cast<std::size_t>(capsule.Kind)];
            moreTimeCaught = moreTimeCaught || capsule.Kind == MoreTimeKind;
        }
    }
    for (std::size_t i = 0; i < Game.Enemies.size(); ++i) {
        const TEnemy& creature = Game.Enemies[i];
        if (Seen.Creatures[i] && !creature.Active && creature.Explosion.Active) {
            ++Counts.CreaturesDestroyed;
        }
    }
    for (std::size_t n = 1; n <= Game.Balls.size(); ++n) {
        Counts.BallsLost += Seen.Balls[n] && !Game.Balls[n].InPlay ? 1 : 0;
    }
}

// --- The player's hands ------------------------------------------------------------------------

void Soak::Play() {
    if (Screen.AppState == StatePaused) {
        ComeBack();
        return;
    }
    ++GameFrames;
    const long budget = Counts.Games % 2 == 1 ? ShortGame : LongGame;
    if (GameFrames < budget) {
        if (!Pilot) {
            Hold(0);
            Pilot.emplace();
        }
        Pilot->Frame();
    } else {
        Miss();
    }
    if (PlainPlay()) {
        ++PlayFrames;
        LetThingsLoose();
        Interrupt();
    }
}

// A ball at rest is served; the paddle keeps to the other half of the field from the ball,
// choosing its half while the ball is high, so that it does not cross under a falling ball.
void Soak::Miss() {
    if (Pilot) {
        Pilot->Stop();
        Pilot.reset();
        Hands.Release(key::Space);
    }
    const TBubble* lowest = nullptr;
    for (const TBubble& ball : Game.Balls) {
        if (ball.InPlay && (lowest == nullptr || ball.Y < lowest->Y)) {
            lowest = &ball;
        }
    }
    if (lowest == nullptr) {
        return;
    }
    if (!lowest->Launched && PlainPlay() && GameFrames % 2 == 0) {
        Hands.Tap(key::Space);
    }
    if (lowest->Y > 0 || Held == 0) {
        Hold(lowest->X >= 0 ? key::Left : key::Right);
    }
}

void Soak::Hold(int key) {
    if (key == Held) {
        return;
    }
    if (Held != 0) {
        Hands.Release(Held);
    }
    if (key != 0) {
        Hands.Press(key);
    }
    Held = key;
}

// Capsules of every kind in turn fall just above the paddle; creatures come out among the bricks.
void Soak::LetThingsLoose() {
    if (Game.GetLevel() == SqueezedLevel && !TimedOutThisGame && PlayFrames % SqueezeEvery == 0) {
        Game.ReleaseBonus(LessTimeKind, Game.Paddle.X, Game.Paddle.Y + CapsuleDrop);
        ++Counts.Released[LessTimeKind];
    }
    if (PlayFrames % CapsuleEvery == 0) {
        Game.ReleaseBonus(NextCapsule, Game.Paddle.X, Game.Paddle.Y + CapsuleDrop);
        ++Counts.Released[static_cast<std::size_t>(NextCapsule)];
        NextCapsule = NextCapsule % CapsuleKinds + 1;
    }
    if (PlayFrames % CreatureEvery == 0) {
        const auto place = static_cast<std::size_t>(Counts.CreaturesReleased) % CreatureX.size();
        Game.ReleaseEnemy(NextCreature, CreatureX[place], CreatureY);
        ++Counts.CreaturesReleased;
        NextCreature = NextCreature % TPlayField::EnemyKinds + 1;
    }
}

// The display mode changes as the options change it, the game pauses, or the boss key hides it.
void Soak::Interrupt() {
    if (PlayFrames % RestartEvery == 0) {
        Settings.Windowed = Settings.Windowed == 0 ? 1 : 0;
        EditedSettings.Windowed = Settings.Windowed;
        Restart = {true, Screen.AppState, Game.GetLevel(), engine::OpenCount()};
        RequestDisplayModeChange();
        ++Counts.Restarts;
    } else if (PlayFrames % PauseEvery == 0) {
        Hands.Tap(key::P);
        ExpectedScreen = StatePaused;
        ComeBackAt = Counts.Frames + PauseFrames;
        ++Counts.Pauses;
    } else if (PlayFrames % BossEvery == 0) {
        Hands.Tap(Settings.BossKey);
        ExpectedScreen = StatePaused;
        ComeBackAt = Counts.Frames + BossFrames;
        BossHid = true;
        ++Counts.BossKeys;
    }
}

// The hidden game is brought back from the task bar, and play goes on.
void Soak::ComeBack() {
    if (Counts.Frames < ComeBackAt) {
        return;
    }
    if (BossHid) {
        for (const auto& window : platform::test::Windows()) {
            if (window.minimised) {
                platform::test::RestoreWindow(window.handle);
            }
        }
        BossHid = false;
        ComeBackAt = Counts.Frames + 1;
        return;
    }
    Hands.Tap(key::P);
    ExpectedScreen = StatePlay;
    ComeBackAt = Counts.Frames + MenuKeyEvery;
}

// From the main menu a new game; after a game, the name typed in, the score not sent and the
// score table closed.
void Soak::UseMenus() {
    if (Pilot) {
        Pilot->Frame(); // lets go of its keys
    }
    Hold(0);
    if (Counts.Frames - LastMenuKey < MenuKeyEvery) {
        return;
    }
    LastMenuKey = Counts.Frames;
    switch (Screen.AppState) {
    case StateMainMenu:
        if (MainMenu.Selected == 1) {
            Hands.Tap(key::Enter);
            GameStarting = true;
            ExpectedLevel = 1;
        } else {
            Hands.Tap(MainMenu.Selected >= 7 ? key::Down : key::Up);
        }
        break;
    case StateNameEntry:
        Hands.Tap(RecordInputMenu.Selected == 4 ? key::Up : key::Enter);
        break;
    case StateNameTyping:
        if (RecordInputMenu.Name.Text().empty() && Typed < NameKeys.size()) {
            Hands.Tap(NameKeys[Typed++]);
        } else {
            Hands.Tap(key::Enter);
        }
        break;
    case StateCountryTyping:
        Hands.Tap(key::Enter);
        break;
    case StateSendScore:
        if (ExitMenu.Selected == 2) {
            Hands.Tap(key::Enter);
            ++Counts.ScoresEntered;
        } else {
            Hands.Tap(key::Down);
        }
        break;
    case StateScoreTable:
        Hands.Tap(key::Escape);
        break;
    case StateBuildLevel:
        break;
    default:
        Fail("unexpected screen " + std::to_string(Screen.AppState));
        break;
    }
}

int Soak::Report() const {
    const auto mib = [](long bytes) { return static_cast<double>(bytes) / (1 << 20); };
    std::printf("frames             %ld\n", Counts.Frames);
    std::printf("games played       %ld (%ld names entered in the score table)\n", Counts.Games,
                Counts.ScoresEntered);
    std::printf("levels completed   %ld (time-outs %ld)\n", Counts.LevelsCompleted,
                Counts.TimeOuts);
    std::printf("balls lost         %ld\n", Counts.BallsLost);
    std::printf("lives lost         %ld\n", Counts.LivesLost);
    std::printf("capsules caught    ");
    for (int kind = 1; kind <= CapsuleKinds; ++kind) {
        std::printf(" %d:%ld/%ld", kind, Counts.Caught[static_cast<std::size_t>(kind)],
                    Counts.Released[static_cast<std::size_t>(kind)]);
    }
    std::printf("   (kind:caught/let loose here; bricks let more loose)\n");
    std::printf("creatures          %ld destroyed, %ld let loose here\n", Counts.CreaturesDestroyed,
                Counts.CreaturesReleased);
    std::printf("display restarts   %ld, pauses %ld, boss key %ld\n", Counts.Restarts,
                Counts.Pauses, Counts.BossKeys);
    std::printf("%-18s %.1f MiB after the first level, %.1f MiB at the end\n", MemoryMeasured,
                mib(Counts.FirstLevelMemory), mib(Counts.LastMemory));
    std::string failure = Failure;
    if (failure.empty() && Counts.Frames < Total) {
        failure = "the game ended at frame " + std::to_string(Counts.Frames);
    }
    if (failure.empty() && Counts.FirstLevelMemory > 0 &&
        static_cast<double>(Counts.LastMemory) >
            static_cast<double>(Counts.FirstLevelMemory) * (1 + MaxMemoryGrowth)) {
        failure = std::string(MemoryMeasured) + " grew by more than 5 %";
    }
    if (!failure.empty()) {
        std::printf("FAILED: %s\n", failure.c_str());
        return 1;
    }
    std::printf("every check held\n");
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const long frames = argc > 1 ? std::stol(argv[1]) : DefaultFrames;
    const auto seed = argc > 2 ? static_cast<std::uint32_t>(std::stoul(argv[2])) : DefaultSeed;
    GameFolder folder;
    Soak soak(frames);
    RunHeadlessProgram([&soak](long) { soak.Frame(); }, seed);
    return soak.Report();
}
