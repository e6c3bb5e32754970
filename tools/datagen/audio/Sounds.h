// The game's sound effects and music, synthesised: the same bytes on every run.
#pragma once

#include <string>

// Writes every sound file of the game into soundDir (which must exist) as 16-bit PCM WAV.
bool WriteSounds(const std::string& soundDir);
