// Level files written by the test, and the real game run headless into a level of them.
#pragma once

#include "kit/ScratchFolder.h"
#include "objects/LevelGrid.h"
#include "session/InputPlayer.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// A level of the given cells ({row, column, code}); every other cell is free.
struct TCell {
    int Row, Column;
    std::int32_t Code;
};
TLevelGrid Grid(std::initializer_list<TCell> cells);

// The bytes of a level file: the count as given, then the levels' cells.
std::string LevelFile(std::int32_t count, const std::vector<TLevelGrid>& levels);

// The game's data with "data/Levels.dat" replaced by the given bytes (none: no file at all).
class PlayFolder : public GameFolder {
  public:
    explicit PlayFolder(const std::string* levelFile);
};

// Runs the game headless at frames of `frameSeconds` (steps of exactly 1 by default). At the
// first frame after the start-up fade a new game starts as from the main menu; the frame after,
// level `startLevel` has been built. The hook then gets the number of frames since (0 for that
// frame) and the player's hands, and returns false to end. With a seed, the game draws from it.
void PlayFromLevel(int startLevel,
                   const std::function<bool(long playFrame, InputPlayer& player)>& onFrame,
                   double frameSeconds = 0.013, std::optional<std::uint32_t> seed = std::nullopt);

// The level is played from now on: banner and entrance over.
void SkipToPlay();

// The paddle's place when play begins and `frames` frames later, in a level of one brick played
// from its first frame in play (banner and entrance skipped). `steer` gets every frame before the
// last, from 0, and the player's hands; the start is read after it has had frame 0.
struct TPaddleRun {
    long double Start, End;
};
TPaddleRun RunPaddle(long frames,
                     const std::function<void(long playFrame, InputPlayer& player)>& steer);
