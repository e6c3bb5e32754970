// A recording played into the running game, frame by frame: in the window (watching a game of the
// score table, the main menu's demo), headless in a scripted session, or at full speed for the
// score server's check.
#pragma once

#include "engine/dll3impact.h"
#include "records/RecordingFormat.h"

#include <cstdint>
#include <optional>

struct ReplayOutcome {
    // The game reached its end: over (no life left, or the last level done) or left by the player
    // through "Exit to menu?"; either way its score is final and goes to the name entry.
    bool GameEnded;
    std::int32_t Score; // at the end, or where the recording stopped
    long Frames;        // frames played from the recording, New Game's own not counted
};

// Plays a recording into the running game: once the main menu (or the score table beside it) is
// up, the recorded game starts, and then every frame has its recorded length and input in place
// of the clock's and the player's. Called at the start of every frame, before the game's: from
// the scene, or from a frame hook of the headless game.
class RecordingPlayer {
  public:
    explicit RecordingPlayer(TRecording recording) : Recording(std::move(recording)) {}

    // False once the recording is over: its game ended, or its frames ran out.
    bool Frame();
    // How far it went; also when the game's program ended first (the player left the game
    // through "Exit the game?"). The game records and stores again from here on.
    ReplayOutcome Outcome();

  private:
    void Begin();
    void NextFrame();
    void Finish();

    TRecording Recording;
    long WaitedFrames = 0; // for the main menu
    bool Started = false;
    bool Finished = false;
    std::size_t Run = 0;     // in Recording.Frames
    std::uint32_t InRun = 0; // frames of that run played
    std::int64_t Time = 0;   // the game's clock, microseconds
    TInputFrame Input;
    std::optional<std::uint32_t> PlayersSeed; // put back once the recording is over
    ReplayOutcome Result{false, 0, 0};
};
