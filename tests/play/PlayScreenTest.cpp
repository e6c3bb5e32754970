// The play screen around the play frame: pause, the question to leave, the pointer, restarts.
#include "PlayFixture.h"
#include "engine/Inspect.h"
#include "engine/dll3impact.h"
#include "gameplay/Game.h"
#include "menus/MainMenu.h"
#include "menus/MainMenuActions.h"
#include "platform/KeyCodes.h"
#include "platform/Platform.h"
#include "records/RecordInputMenu.h"
#include "records/ScoreTable.h"
#include "session/HeadlessGame.h"
#include "state/RunRequests.h"
#include "state/SceneHandles.h"
#include "state/ScreenState.h"

#include <gtest/gtest.h>

namespace {

// Each test in these cases makes its level file from this one grid, so a change here changes the
// bricks in all of them.
const TLevelGrid Bricks = Grid({{3, 3, 1}, {3, 4, 8}, {4, 4, 10}, {5, 5, 4}});

// Asks the engine for the mesh behind the sprite rather than trusting the game's own record. A
// sprite without a mesh counts as hidden, so EXPECT_FALSE(Shown(...)) holds both for a picture
// switched off and for one already deleted.
bool Shown(const TMeshSprite& sprite) {
    const engine::MeshInfo* mesh = engine::FindMesh(sprite.Mesh);
    return mesh != nullptr && mesh->visible;
}

// The pointer is an engine sprite, not a mesh sprite, so it is looked up by handle among the
// engine's sprites. No match counts as hidden.
bool PointerShown() {
    for (const auto& sprite : engine::Sprites()) {
        if (sprite.handle == Scene.CursorSprite) {
            return sprite.visible;
        }
    }
    return false;
}

// Plain copies of the game's values, so they outlast the engine objects that a restart replaces.
// The clock and the positions are compared with EXPECT_EQ, not a tolerance: a restart may not
// shift them even by a rounding.
struct TSnapshot {
    int Score, Level, Lives;
    long double TimeLeft, PaddleX, BallX, BallY;
    std::size_t Blocks;
    std::uint8_t Theme;
};

// The values are matched to the fields by position, so their order must follow the declaration in
// TSnapshot.
TSnapshot Snapshot() {
    return {Game.GetScore(), Game.GetLevel(), Game.GetLives(),    Game.TimeLeft, Game.Paddle.X,
            Game.Balls[1].X, Game.Balls[1].Y, Game.Blocks.size(), Game.Theme};
}

// A restart (full screen, the boss key) in the middle of a paused level: every engine object
// is made anew and the level is exactly as it was, still paused.
TEST(PlayScreen, ARestartDuringAPausedLevelKeepsItAsItWas) {
    const std::string file = LevelFile(1, {Bricks});
    PlayFolder folder(&file);
    TSnapshot before{};
    // The stage of the test: 0 until the restart is asked for, 1 until the new engine run is
    // checked, 2 afterwards. Frame numbers begin again in the new run, so the frame alone cannot
    // tell the runs apart: frame 2 of the first run is passed over because runs is still 0. Like
    // `before`, it lives outside the callback to last across both runs.
    int runs = 0;
    InputPlayer player;
    player.SetFrameLengths({0.013});
    RunHeadlessProgram([&](long frame) {
        player.StartFrame(frame);
        if (runs == 0 && frame == 160) {
            StartNewGame();
        } else if (runs == 0 && frame == 400) {
            player.Tap(key::P);
        } else if (runs == 0 && frame == 402) {
            EXPECT_EQ(Screen.AppState, StatePaused);
            // Taken before the restart is asked for, while the level is known to be paused, so the
            // clock and the ball have no reason to move between the two snapshots.
            before = Snapshot();
            ++runs;
            RequestDisplayModeChange();
        } else if (runs == 1 && frame == 2) {
            // At 2 no branch matches any more, so the checks are made once even if further frames
            // come before the window closes.
            ++runs;
            const TSnapshot after = Snapshot();
            EXPECT_EQ(Screen.AppState, StatePaused);
            EXPECT_EQ(after.Score, before.Score);
            EXPECT_EQ(after.Level, before.Level);
            EXPECT_EQ(after.Lives, before.Lives);
            EXPECT_EQ(after.TimeLeft, before.TimeLeft);
            EXPECT_EQ(after.PaddleX, before.PaddleX);
            EXPECT_EQ(after.BallX, before.BallX);
            EXPECT_EQ(after.BallY, before.BallY);
            EXPECT_EQ(after.Blocks, before.Blocks);
            EXPECT_EQ(after.Theme, before.Theme);
            EXPECT_TRUE(Shown(Game.PauseSprite));
            EXPECT_TRUE(Shown(Game.Backdrop));
            EXPECT_TRUE(Shown(Game.TopBar));
            EXPECT_TRUE(Shown(Game.Paddle.Sprite));
            EXPECT_TRUE(Shown(Game.Balls[1].Sprite));
            EXPECT_TRUE(Shown(Game.Blocks[10].Sprite));
            EXPECT_FALSE(Shown(Game.Blocks[12].Sprite)) << "a reserve brick stays hidden";
            // The new run must come back to the paused level, not to the main menu: no menu
            // background, no menu button and no pointer.
            EXPECT_FALSE(Shown(Scene.MenuBackground));
            EXPECT_FALSE(MainMenu.Button(1).Visible);
            EXPECT_FALSE(PointerShown());
            CloseGameWindow();
        }
    });
    // The checks above sit inside the callback and would be skipped in silence if the restart did
    // not happen; runs would then stay at 0 or 1 and fail here.
    EXPECT_EQ(runs, 2);
}

// P pauses and goes on; Escape asks; No goes back to play, Yes leaves for the main menu.
TEST(PlayScreen, PauseAndTheQuestionToLeave) {
    const std::string file = LevelFile(1, {Bricks});
    PlayFolder folder(&file);
    // A key tapped in one frame is checked in the next: P in frame 10 gives the paused state in
    // frame 11. The callback returns true to play on and false to end the run.
    PlayFromLevel(1, [](long frame, InputPlayer& player) {
        switch (frame) {
        case 10:
            player.Tap(key::P);
            break;
        case 11:
            EXPECT_EQ(Screen.AppState, StatePaused);
            EXPECT_TRUE(Shown(Game.PauseSprite));
            player.Tap(key::Escape);
            break;
        case 12:
            EXPECT_EQ(Screen.AppState, StateExitToMenu);
            EXPECT_FALSE(Shown(Game.PauseSprite));
            EXPECT_TRUE(PointerShown());
            player.Tap(key::Escape); // No
            break;
        case 13:
            // The question was asked from the pause, yet No leads to play and not back to the
            // pause.
            EXPECT_EQ(Screen.AppState, StatePlay);
            EXPECT_FALSE(PointerShown());
            player.Tap(key::Escape);
            break;
        case 14:
            EXPECT_EQ(Screen.AppState, StateExitToMenu);
            player.Tap(key::Enter); // Yes, highlighted first
            break;
        case 15:
            EXPECT_EQ(Screen.AppState, StateMainMenu);
            EXPECT_TRUE(Screen.MenuActive);
            EXPECT_TRUE(Shown(Scene.MenuBackground));
            EXPECT_FALSE(Shown(Game.Backdrop));
            // Leaving also clears the level away: the bricks are gone and the level counter is
            // back at 0.
            EXPECT_TRUE(Game.Blocks.empty());
            EXPECT_EQ(Game.GetLevel(), 0);
            return false;
        default:
            break;
        }
        return true;
    });
}

// Escape and Enter together on "Exit To Menu?": Yes, the highlighted answer, acts alone.
TEST(PlayScreen, TheQuestionToLeaveTakesOneAnswerAFrame) {
    const std::string file = LevelFile(1, {Bricks});
    PlayFolder folder(&file);
    PlayFromLevel(1, [](long frame, InputPlayer& player) {
        switch (frame) {
        case 10:
            player.Tap(key::Escape);
            break;
        case 11:
            EXPECT_EQ(Screen.AppState, StateExitToMenu);
            // Both keys go down in the same frame, Enter for Yes and Escape for No. Had No acted
            // too, the next frame could find the game back in play.
            player.Tap(key::Enter);
            player.Tap(key::Escape);
            break;
        case 12:
            EXPECT_EQ(Screen.AppState, StateMainMenu);
            EXPECT_TRUE(Game.Blocks.empty());
            return false;
        default:
            break;
        }
        return true;
    });
}

// A score that beats the table's best opens the name entry at rank 1 instead of the menu.
TEST(PlayScreen, LeavingWithARecordScoreOpensTheNameEntry) {
    const std::string file = LevelFile(1, {Bricks});
    PlayFolder folder(&file);
    PlayFromLevel(1, [](long frame, InputPlayer& player) {
        switch (frame) {
        case 10:
            // Set directly, so the rank does not hang on how the level is played. It has to be in
            // place before Yes is given in frame 11, as leaving then chooses between the name
            // entry and the menu.
            Game.SetScore(20000);
            player.Tap(key::Escape);
            break;
        case 11:
            player.Tap(key::Enter);
            break;
        case 12:
            EXPECT_EQ(Screen.AppState, StateNameTyping);
            EXPECT_EQ(NewRecordRank, 1);
            EXPECT_EQ(RecordInputMenu.Selected, 1); // typing the name
            return false;
        default:
            break;
        }
        return true;
    });
}

// The boss key in play pauses first: the game comes back paused, the pause picture shown.
TEST(PlayScreen, TheBossKeyInPlayPausesBeforeItHides) {
    const std::string file = LevelFile(1, {Bricks});
    PlayFolder folder(&file);
    PlayFromLevel(1, [](long frame, InputPlayer& player) {
        if (frame == 0) {
            player.Tap(key::F12);
            return true;
        }
        // Frame 1 is the first call to get here and it ends the run, so the checks are made once,
        // one frame after the key.
        EXPECT_EQ(Screen.AppState, StatePaused);
        EXPECT_TRUE(Shown(Game.PauseSprite));
        EXPECT_TRUE(platform::test::Windows().front().minimised);
        return false;
    });
}

// The click that answers No goes back to play without serving the ball as well.
TEST(PlayScreen, AClickOnNoResumesWithoutServing) {
    const std::string file = LevelFile(1, {Bricks});
    PlayFolder folder(&file);
    PlayFromLevel(1, [](long frame, InputPlayer& player) {
        if (frame == 0) {
            SkipToPlay();
            player.Tap(key::Escape);
        } else if (frame == 1) {
            // The pointer is put on No a frame before the click, so the answer is already under it
            // when the button goes down.
            player.MoveTo(500, 350);
        } else if (frame == 2) {
            player.Click(0);
        } else if (frame == 3) {
            EXPECT_EQ(Screen.AppState, StatePlay);
            // Had the click counted both as the answer and as a serve, the ball would be launched
            // by now.
            EXPECT_FALSE(Game.Balls[1].Launched);
            return false;
        }
        return true;
    });
}

// The mouse steers by its movements only while the level is played: pausing frees it.
TEST(PlayScreen, ThePointerIsCapturedOnlyInPlay) {
    const std::string file = LevelFile(1, {Bricks});
    PlayFolder folder(&file);
    int motionInPlay = 0, motionPaused = 0;
    PlayFromLevel(1, [&](long frame, InputPlayer& player) {
        if (frame == 5) {
            player.MoveTo(480, 300);
        } else if (frame == 6) {
            // The move made in frame 5 is read a frame later, and before P is tapped, so it is
            // still motion in play.
            motionInPlay = iMouseMotionX();
            player.Tap(key::P);
        } else if (frame == 8) {
            // Frame 7 is left for the pause to take hold. This move goes another 80 to the right,
            // from 480 to 560, so the 0 expected below comes from the pause and not from a mouse
            // at rest.
            player.MoveTo(560, 300);
        } else if (frame == 9) {
            motionPaused = iMouseMotionX();
            return false;
        }
        return true;
    });
    // Both values stay 0 if the run ends early; expecting 80 here shows that the moves were
    // reached.
    EXPECT_EQ(motionInPlay, 80);
    EXPECT_EQ(motionPaused, 0);
}

} // namespace
