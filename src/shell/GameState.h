// Everything the game keeps between frames, back to how a fresh process starts: the headless
// runner calls it before every run, so any number of runs in one process start alike.
#pragma once

void ResetGameState();
