// What a scripted session sees of a game in progress, and how it can play one by itself.
#pragma once

#include "StateDump.h"

#include <vector>

// The game block of a dump: the level clock and the phase, the paddle, every ball in play
// (Balls[n]), how many bricks there are and how many must still be cleared, and every falling
// capsule (Bonuses[i]), missile in flight (Shots[n]) and creature in play (Enemies[i]).
std::vector<std::vector<DumpField>> GameFieldLines();

// Keeps the paddle under the lowest ball in play by holding the arrow keys as a player would,
// out of the way of a capsule that would take a life, and serves a ball that rests on the paddle.
// Runs at the start of every frame while on.
class Autopilot {
  public:
    void Frame();
    void Stop(); // lets go of the keys

  private:
    int Held = 0; // the arrow key held down, 0 for none
    bool Served = false;
};
