// Reproducible play: the same inputs give the same game, and a recording of a game replays it.

#include "session/Replay.h"

#include "PlayFixture.h"
#include "engine/Inspect.h"
#include "gameplay/Game.h"
#include "kit/ScratchFolder.h"
#include "kit/StoredBytes.h"
#include "platform/KeyCodes.h"
#include "platform/PadButtons.h"
#include "platform/Platform.h"
#include "records/GameRecording.h"
#include "scene/Watching.h"
#include "session/HeadlessGame.h"
#include "session/PlayDump.h"
#include "session/StateDump.h"
#include "state/RunRequests.h"
#include "state/ScreenState.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace {

using Bytes = std::vector<std::uint8_t>;

std::string Text(const std::vector<std::vector<DumpField>>& lines) {
    std::string text;
    for (const auto& line : lines) {
        for (const DumpField& field : line) {
            text += field.Name + "=" + field.Value + "\n";
        }
    }
    return text;
}

// The game's counters and everything in play, as a dump shows them.
std::string GameText() {
    return "Score=" + std::to_string(Game.GetScore()) +
           " Level=" + std::to_string(Game.GetLevel()) +
           " Lives=" + std::to_string(Game.GetLives()) +
           " Missiles=" + std::to_string(Game.GetMissiles()) + "\n" + Text(GameFieldLines());
}

// The autopilot plays 1200 frames of level 1 while every reading of the clock inside a frame
// finds it `drift` microseconds later than the one before, as on a busy computer; the frames start
// on time all the same.
std::string AutopilotGame(std::int64_t drift) {
    std::string state;
    Autopilot pilot;
    InputPlayer player;
    player.SetFrameLengths({0.013});
    RunHeadlessProgram(
        [&](long frame) {
            player.StartFrame(frame);
            platform::test::SetClockReadDrift(drift);
            if (frame == 160) {
                player.Tap(key::Enter); // New Game
            } else if (frame > 160 && frame < 1360) {
                pilot.Frame();
            } else if (frame == 1360) {
                state = GameText();
                CloseGameWindow();
            }
        },
        5);
    engine::SetFramePeriod(1.0 / 75); // as a new program starts
    return state;
}

TEST(ReproduciblePlay, TheSameInputsGiveTheSameGameHoweverLongTheFramesWorkTakes) {
    GameFolder folder;
    const std::string steady = AutopilotGame(0);
    const std::string busy = AutopilotGame(1);
    EXPECT_NE(steady.find("Balls[1].X="), std::string::npos);
    EXPECT_EQ(steady, busy);
}

constexpr long NewGameFrame = 161;
constexpr long LeaveFrame = 1530; // Escape, then Yes to the question a few frames later

struct TPlayedGame {
    std::int32_t Score = 0;
    std::string FinalState; // at the start of the frame after the game's end
    Bytes Recording;
    Bytes CutOffRecording; // as a game killed in the middle of level 1 leaves it
};

Bytes ReadBytes(const std::filesystem::path& file) {
    const std::string text = ReadFile(file);
    return Bytes(text.begin(), text.end());
}

// A game as a player plays it, on a busy computer whose frames are never quite
// alike: the menu's New Game, the autopilot's keys, the mouse moved and
// clicked, a pause with P, a pause while the player looks away, and the game
// left through Escape and the question's Yes.
TPlayedGame PlayRecordedGame(const std::filesystem::path& folder) {
    TPlayedGame played;
    InputPlayer player;
    player.SetFrameLengths({0.01333, 0.013391, 0.013287, 0.0134, 0.01329});
    Autopilot pilot;
    const auto window = [] { return platform::FindWindowByTitle(GameWindowTitle); };
    RunHeadlessProgram([&](long frame) {
        player.StartFrame(frame);
        platform::test::SetClockReadDrift(frame > NewGameFrame ? 3 : 0);
        if (const auto score = EndedGameScore(); score && frame > NewGameFrame) {
            played.Score = *score;
            played.FinalState = GameText();
            CloseGameWindow();
            return;
        }
        if (frame > 200 && frame < LeaveFrame) {
            pilot.Frame();
        }
        switch (frame) {
        case NewGameFrame:
            player.Tap(key::Enter);
            break;
        case 600:
            player.MoveBy(40, 0);
            break;
        case 650:
            player.Click(0);
            break;
        case 900:
        case 960:
        case 1150:
            player.Tap(key::P);
            break;
        case 1000:
            played.CutOffRecording = ReadBytes(folder / "data/replays/game-000001.rec");
            break;
        case 1100:
            platform::test::LookAway(window());
            break;
        case 1110:
            platform::test::LookBack(window());
            break;
        case LeaveFrame:
            pilot.Stop();
            player.Tap(key::Escape);
            break;
        case LeaveFrame + 5:
            player.Tap(key::Enter);
            break;
        default:
            break;
        }
    });
    played.Recording = ReadBytes(folder / "data/replays/game-000001.rec");
    return played;
}

// The state at the start of the frame after the recording's last, as
// PlayRecordedGame takes it.
std::string ReplayedState(const Bytes& recording) {
    std::optional<TRecording> read = PlayableRecording(recording);
    if (!read) {
        return "not playable";
    }
    RecordingPlayer replay(std::move(*read));
    std::string state;
    RunHeadlessProgram([&](long) {
        if (!replay.Frame() && state.empty()) {
            state = GameText();
            CloseGameWindow();
        }
    });
    return state;
}

class RecordedGame : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        Folder = new GameFolder;
        Played = new TPlayedGame(PlayRecordedGame(Folder->Path()));
    }
    static void TearDownTestSuite() {
        delete Played;
        delete Folder;
    }
    static GameFolder* Folder;
    static TPlayedGame* Played;
};

GameFolder* RecordedGame::Folder = nullptr;
TPlayedGame* RecordedGame::Played = nullptr;

TEST_F(RecordedGame, ReplaysToTheSameScoreAndTheSameFinalState) {
    ASSERT_GT(Played->Score, 0);
    const std::optional<ReplayOutcome> outcome = ReplayRecording(Played->Recording);
    ASSERT_TRUE(outcome);
    EXPECT_TRUE(outcome->GameEnded);
    EXPECT_EQ(outcome->Score, Played->Score);
    EXPECT_GT(outcome->Frames, LeaveFrame - NewGameFrame);
    EXPECT_EQ(ReplayedState(Played->Recording), Played->FinalState);
}

// A game killed in the middle of a level leaves a recording that plays up to
// its last second.
TEST_F(RecordedGame, CutOffInTheMiddleOfALevelReplaysUpToItsLastSecond) {
    const std::optional<ReplayOutcome> outcome = ReplayRecording(Played->CutOffRecording);
    ASSERT_TRUE(outcome);
    EXPECT_FALSE(outcome->GameEnded);
    const long played = 1000 - NewGameFrame - 1;
    EXPECT_LE(outcome->Frames, played);
    EXPECT_GE(outcome->Frames, played - 80); // a second's frames at most are lost
}

// The player's own files in the game's folder, by name: what a game writes there.
std::map<std::string, std::string> PlayersFiles(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder / "data")) {
        if (entry.is_regular_file() && !entry.is_symlink()) {
            files[entry.path().lexically_relative(folder).string()] = ReadFile(entry.path());
        }
    }
    return files;
}

// Watched from the score table in the window's own frames (the scene gives the recording's
// frames in place of the clock's and the player's), the game plays as it was played, ends back
// in the score table, and leaves the player's files as they were.
TEST_F(RecordedGame, WatchedFromTheScoreTableEndsAsPlayedAndKeepsThePlayersFiles) {
    Folder->Write("data/replays/table.txt", "game-000001.rec\n");
    const auto before = PlayersFiles(Folder->Path());
    InputPlayer player;
    long watchedFrames = 0;
    std::uint8_t stateAfter = 0;
    RunHeadlessProgram([&](long frame) {
        player.StartFrame(frame);
        if (frame == 160 || frame == 162) {
            player.Tap(key::Down);
        } else if (frame == 164) {
            player.Tap(key::Enter); // the score table
        } else if (frame == 200) {
            player.Tap(key::W); // its first entry
        } else if (frame > 201 && Watch.Player) {
            ++watchedFrames;
        } else if (frame > 201) {
            stateAfter = Screen.AppState;
            CloseGameWindow();
        }
    });
    EXPECT_TRUE(Watch.LastEnded);
    EXPECT_EQ(Watch.LastScore, Played->Score);
    EXPECT_GT(watchedFrames, LeaveFrame - NewGameFrame);
    EXPECT_EQ(stateAfter, StateScoreTable);
    EXPECT_EQ(PlayersFiles(Folder->Path()), before);
}

// Watched in full screen, the game plays on as it was played when the player turns away and back,
// which ends the engine run and starts a new one: the watched game keeps its own clock.
TEST_F(RecordedGame, WatchedInFullScreenPlaysOnAcrossANewEngineRun) {
    Folder->Write("data/replays/table.txt", "game-000001.rec\n");
    Folder->Write("data/settings.dat", SettingsBytes(0, key::F12, 0, 0, 0));
    platform::test::SetIdleHandler([] {
        for (const platform::test::WindowState& window : platform::test::Windows()) {
            if (window.minimised) {
                platform::test::RestoreWindow(window.handle);
            }
        }
    });
    InputPlayer player;
    long frames = 0; // over both engine runs
    int runs = 0;
    RunHeadlessProgram([&](long frame) {
        player.StartFrame(frame);
        ++frames;
        runs += frame == 1 ? 1 : 0;
        if (frames == 160 || frames == 162) {
            player.Tap(key::Down);
        } else if (frames == 164) {
            player.Tap(key::Enter);
        } else if (frames == 200) {
            player.Tap(key::W);
        } else if (frames == 600) {
            platform::test::LookAway(platform::FindWindowByTitle(GameWindowTitle));
        } else if (frames > 201 && !Watch.Player) {
            CloseGameWindow();
        }
    });
    platform::test::SetIdleHandler(nullptr);
    std::filesystem::remove(Folder->Path() / "data/settings.dat");
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(Watch.LastEnded);
    EXPECT_EQ(Watch.LastScore, Played->Score);
}

// Written again from what was read: the same frames and input, with another end.
Bytes Rewritten(TRecording recording, std::optional<std::int32_t> endScore) {
    recording.EndScore = endScore;
    return WriteRecording(recording);
}

TEST_F(RecordedGame, EditedDoesNotReplayToTheScoreItClaims) {
    std::optional<TRecording> read = ReadRecording(Played->Recording);
    ASSERT_TRUE(read);
    EXPECT_EQ(ReplayRecording(Rewritten(*read, read->EndScore)).value().Score, Played->Score);

    // The end claims a higher score: the replay gives the score played.
    const Bytes claimed = Rewritten(*read, Played->Score + 5000);
    EXPECT_EQ(ReplayRecording(claimed).value().Score, Played->Score);

    // The arrows changed for another key: the paddle stays where the mouse puts it.
    TRecording changed = *read;
    for (TInputEvent& event : changed.Events) {
        const bool isKey = event.Kind == TInputKind::KeyDown || event.Kind == TInputKind::KeyUp ||
                           event.Kind == TInputKind::KeyClick;
        if (isKey && (event.Value == static_cast<std::uint32_t>(key::Left) ||
                      event.Value == static_cast<std::uint32_t>(key::Right))) {
            event.Value = key::A;
        }
    }
    const std::optional<ReplayOutcome> otherKey =
        ReplayRecording(Rewritten(changed, read->EndScore));
    ASSERT_TRUE(otherKey);
    EXPECT_NE(otherKey->Score, Played->Score);

    // Cut short: refused, or a game that has not ended.
    for (const std::size_t size : {Played->Recording.size() - 1, Played->Recording.size() / 2}) {
        const Bytes cut(Played->Recording.begin(),
                        Played->Recording.begin() + static_cast<long>(size));
        const std::optional<ReplayOutcome> outcome = ReplayRecording(cut);
        EXPECT_TRUE(!outcome || !outcome->GameEnded) << size;
    }
}

TEST_F(RecordedGame, OfAnotherGameVersionOrOtherLevelsIsRefused) {
    std::optional<TRecording> read = ReadRecording(Played->Recording);
    ASSERT_TRUE(read);
    TRecording otherVersion = *read;
    otherVersion.Header.GameVersion = "0.9.0";
    EXPECT_FALSE(ReplayRecording(Rewritten(otherVersion, read->EndScore)));
    TRecording otherLevels = *read;
    otherLevels.Header.LevelsHash[0] ^= 1;
    EXPECT_FALSE(ReplayRecording(Rewritten(otherLevels, read->EndScore)));
}

// Steers the paddle away from the ball in flight and serves the one that rests on it, so that
// a ball is lost and the paddle explodes.
class BallMisser {
  public:
    void Frame(InputPlayer& player) {
        const TBubble& ball = Game.Balls[1];
        int wanted = 0;
        if (ball.Launched) {
            wanted = ball.X > Game.Paddle.X ? key::Left : key::Right;
        } else if (ball.InPlay && !Game.IntroActive && !Game.PaddleEntering) {
            player.Tap(key::Space);
        }
        if (wanted != Held) {
            Stop(player);
            if (wanted != 0) {
                player.Press(wanted);
            }
            Held = wanted;
        }
    }
    void Stop(InputPlayer& player) {
        if (Held != 0) {
            player.Release(Held);
            Held = 0;
        }
    }

  private:
    int Held = 0;
};

// A score table that no game of a minute enters: a game left goes back to the main menu.
std::string UnbeatenScoreTable() {
    std::string table;
    for (int place = 0; place < 10; ++place) {
        table += std::string("\x03Top") + std::string(8, '\0');
        table += std::string("\x40\x42\x0f\x00", 4); // 1,000,000
    }
    return table;
}

// One game from the main menu's New Game at `start`: a life lost to a missed ball, then the
// autopilot, then the game left through Escape and the question's Yes.
void PlayAGame(long frame, long start, long length, InputPlayer& player, BallMisser& misser,
               Autopilot& pilot) {
    const long inGame = frame - start;
    if (inGame == 0) {
        player.Tap(key::Enter);
    } else if (inGame > 0 && inGame < length && Game.GetLives() == 3) {
        misser.Frame(player);
    } else if (inGame > 0 && inGame < length) {
        misser.Stop(player);
        pilot.Frame();
    } else if (inGame == length) {
        pilot.Stop();
        player.Tap(key::Escape);
    } else if (inGame == length + 5) {
        player.Tap(key::Enter);
    }
}

// The first game of a run leaves its marks in the play field (the paddle's explosions, the
// creatures' timers); the second game plays from a New Game all the same, and its recording
// replays it from a fresh program.
TEST(RecordedGamesOfOneRun, TheSecondReplaysAsPlayed) {
    GameFolder folder;
    folder.Write("data/records.dat", UnbeatenScoreTable());
    InputPlayer player;
    player.SetFrameLengths({0.01333, 0.013391, 0.013287});
    BallMisser misser;
    Autopilot pilot;
    constexpr long SecondGame = 1300;
    std::int32_t firstScore = -1;
    std::string state;
    RunHeadlessProgram([&](long frame) {
        player.StartFrame(frame);
        if (frame == SecondGame) {
            firstScore = EndedGameScore().value_or(-1);
        }
        if (frame > SecondGame && EndedGameScore()) {
            state = GameText();
            CloseGameWindow();
            return;
        }
        PlayAGame(frame, frame < SecondGame ? NewGameFrame : SecondGame, 1000, player, misser,
                  pilot);
    });
    ASSERT_GE(firstScore, 0);
    ASSERT_FALSE(state.empty());
    EXPECT_EQ(ReplayedState(ReadBytes(folder.Path() / "data/replays/game-000002.rec")), state);
}

// The real game seeds the generator from the clock as the program starts, a scripted session
// from its seed: whatever the start drew, a recording replays from a program started otherwise.
TEST(RecordedGameOfASeededProgram, ReplaysFromAProgramStartedOtherwise) {
    GameFolder folder;
    InputPlayer player;
    player.SetFrameLengths({0.013});
    BallMisser misser;
    Autopilot pilot;
    std::string state;
    RunHeadlessProgram(
        [&](long frame) {
            player.StartFrame(frame);
            if (frame > NewGameFrame && EndedGameScore()) {
                state = GameText();
                CloseGameWindow();
                return;
            }
            PlayAGame(frame, NewGameFrame, 3000, player, misser, pilot);
        },
        7);
    ASSERT_FALSE(state.empty());
    EXPECT_EQ(ReplayedState(ReadBytes(folder.Path() / "data/replays/game-000001.rec")), state);
}

// A game played with a game controller, as a session's pad lines play it: A chooses New Game and
// serves, the stick steers as far as it is pushed, Start pauses and goes on, Back and A leave.
TEST(RecordedGameWithAController, ReplaysToTheSameScoreAndState) {
    GameFolder folder;
    constexpr int Pad = 1;
    InputPlayer player;
    player.SetFrameLengths({0.01333, 0.013391, 0.013287});
    std::int32_t score = -1;
    std::string state;
    RunHeadlessProgram([&](long frame) {
        player.StartFrame(frame);
        if (frame > NewGameFrame && EndedGameScore()) {
            score = *EndedGameScore();
            state = GameText();
            CloseGameWindow();
            return;
        }
        const TBubble& ball = Game.Balls[1];
        if (frame == 2) {
            player.PlugPad(Pad);
        } else if (frame == NewGameFrame) {
            player.TapPad(Pad, pad::A);
        } else if (frame == 900 || frame == 960) {
            player.TapPad(Pad, pad::Start);
        } else if (frame > 360 && frame < LeaveFrame) {
            const long double off = (ball.X - Game.Paddle.X) / 2;
            player.MoveStick(Pad, static_cast<float>(std::clamp(off, -1.0L, 1.0L)), 0.2f);
            if (!ball.Launched && frame % 40 == 0) {
                player.TapPad(Pad, pad::A);
            }
        } else if (frame == LeaveFrame) {
            player.MoveStick(Pad, 0, 0);
            player.TapPad(Pad, pad::Back);
        } else if (frame == LeaveFrame + 5) {
            player.TapPad(Pad, pad::A);
        }
    });
    ASSERT_GT(score, 0);
    const Bytes recording = ReadBytes(folder.Path() / "data/replays/game-000001.rec");
    const std::optional<ReplayOutcome> outcome = ReplayRecording(recording);
    ASSERT_TRUE(outcome);
    EXPECT_TRUE(outcome->GameEnded);
    EXPECT_EQ(outcome->Score, score);
    EXPECT_EQ(ReplayedState(recording), state);
}

// In full screen the boss key ends the engine run and the game goes on, paused,
// in a new one. The recording plays the game again all the same: the new run
// goes on with the random draws where they were, and the next frame counts from
// the new run's start.
TEST(RecordedGameInFullScreen, ReplaysAcrossTheBossKeysNewEngineRun) {
    GameFolder folder;
    folder.Write("data/settings.dat", SettingsBytes(0, key::F12, 0, 0, 0));
    platform::test::SetIdleHandler([] {
        for (const platform::test::WindowState& window : platform::test::Windows()) {
            if (window.minimised) {
                platform::test::RestoreWindow(window.handle);
            }
        }
    });
    InputPlayer player;
    player.SetFrameLengths({0.01333, 0.013391, 0.013287});
    Autopilot pilot;
    long frames = 0; // over both engine runs
    int runs = 0;
    std::string state;
    RunHeadlessProgram([&](long frame) {
        player.StartFrame(frame);
        ++frames;
        runs += frame == 1 ? 1 : 0;
        if (EndedGameScore() && frames > NewGameFrame) {
            state = GameText();
            CloseGameWindow();
            return;
        }
        if (frames > 200 && frames < 1400) {
            pilot.Frame();
        }
        if (frames == NewGameFrame || frames == 1405) {
            player.Tap(key::Enter);
        } else if (frames == 700) {
            engine::PressKey(key::F12);
        } else if (frame == 1 && runs == 2) {
            engine::ReleaseKey(key::F12);
        } else if (frames == 760) {
            player.Tap(key::P);
        } else if (frames == 1400) {
            pilot.Stop();
            player.Tap(key::Escape);
        }
    });
    platform::test::SetIdleHandler(nullptr);
    ASSERT_EQ(runs, 2);
    ASSERT_FALSE(state.empty());
    EXPECT_EQ(ReplayedState(ReadBytes(folder.Path() / "data/replays/game-000001.rec")), state);
}

} // namespace
