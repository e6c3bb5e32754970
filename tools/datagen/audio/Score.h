// Tunes written as text: one token per step, a note ("a4", "f#5", "bb3"), "-" to hold the
// previous note one more step, "." for a rest. Bars may be split by "|".
#pragma once

#include <string>
#include <vector>

namespace audio {

struct ScoreNote {
    double step;  // from the start of the tune
    double steps; // length
    int midi;
};

std::vector<ScoreNote> ParseTune(const std::string& tune);

} // namespace audio
