/*
 * Builds level files in memory, puts them in the scratch game folder and drives the headless game
 * into a chosen level. A test makes its bytes with Grid and LevelFile, and its PlayFolder must
 * exist before PlayFromLevel runs, as the game reads the file from there. RunPaddle bundles these
 * steps for the steering tests. The tests' hooks read and change the global Game directly between
 * frames.
 */
#include "PlayFixture.h"

#include "display/AssetNames.h"
#include "engine/Inspect.h"
#include "gameplay/Game.h"
#include "gameplay/LevelFileFormat.h"
#include "menus/MainMenuActions.h"
#include "session/HeadlessGame.h"
#include "state/ScreenState.h"

#include <filesystem>

namespace {

constexpr long FadeFrames = 160;

// Lowest byte first, whatever the machine's byte order: -3 becomes fd ff ff ff.
void AppendInt32(std::string& bytes, std::int32_t value) {
    const auto word = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) {
        bytes.push_back(static_cast<char>(word >> shift & 0xff));
    }
}

} // namespace

TLevelGrid Grid(std::initializer_list<TCell> cells) {
    TLevelGrid grid;
    for (const TCell& cell : cells) {
        grid.At(cell.Row, cell.Column) = cell.Code;
    }
    return grid;
}

std::string LevelFile(std::int32_t count, const std::vector<TLevelGrid>& levels) {
    std::string bytes;
    // The count goes in unencoded and is not compared with the number of grids, so tests can write
    // files whose count is wrong.
    AppendInt32(bytes, count);
    for (const TLevelGrid& level : levels) {
        for (const std::int32_t code : level.Cells) {
            AppendInt32(bytes, EncodeLevelCell(code));
        }
    }
    return bytes;
}

PlayFolder::PlayFolder(const std::string* levelFile) {
    // Removed in every case, so that a null argument really leaves the folder without a level
    // file.
    std::filesystem::remove(Path() / asset::DiskPath(asset::LevelsFile));
    if (levelFile != nullptr) {
        Write(asset::DiskPath(asset::LevelsFile), *levelFile);
    }
}

void PlayFromLevel(int startLevel,
                   const std::function<bool(long playFrame, InputPlayer& player)>& onFrame,
                   double frameSeconds, std::optional<std::uint32_t> seed) {
    InputPlayer player;
    player.SetFrameLengths({frameSeconds});
    RunHeadlessProgram(
        [&](long frame) {
            player.StartFrame(frame);
            if (frame == FadeFrames) {
                StartNewGame();
                // One less than wanted, because the game moves on to the next level when it builds
                // one. The hook starts a frame later: frame 161 gives 161 - 160 - 1 = 0.
                Game.SetLevel(startLevel - 1);
            } else if (frame > FadeFrames && !onFrame(frame - FadeFrames - 1, player)) {
                CloseGameWindow();
            }
        },
        seed);
    engine::SetFramePeriod(1.0 / 75);
}

void SkipToPlay() {
    Game.IntroActive = false;
    Game.Intro.Running = -1;
    Game.PaddleEntering = false;
}

TPaddleRun RunPaddle(long frames,
                     const std::function<void(long playFrame, InputPlayer& player)>& steer) {
    const std::string file = LevelFile(1, {Grid({{3, 3, 1}})});
    PlayFolder folder(&file);
    TPaddleRun run{};
    PlayFromLevel(1, [&](long frame, InputPlayer& player) {
        if (frame == 0) {
            SkipToPlay();
        }
        // Checked before steering, so with 20 frames the hook steers in 0 to 19 and the end is
        // read in 20.
        if (frame == frames) {
            run.End = Game.Paddle.X;
            return false;
        }
        steer(frame, player);
        if (frame == 0) {
            // Read after steering, so a test can first move the paddle to its own starting place.
            run.Start = Game.Paddle.X;
        }
        return true;
    });
    return run;
}
