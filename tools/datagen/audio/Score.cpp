/*
 * Reads a tune token by token, keeping a running step position, and turns each note token into a
 * ScoreNote whose length grows with the holds that follow it.
 */
#include "Score.h"

#include <sstream>
#include <stdexcept>

namespace audio {

namespace {

// Semitone within the octave plus 12 per octave: "a4" is 9 + 12 * 5 = 69, "bb3" is 11 - 1 + 12 * 4
// = 58. A missing octave number makes std::stoi throw.
int MidiOf(const std::string& token) {
    static const int Semitones[7] = {9, 11, 0, 2, 4, 5, 7}; // a b c d e f g
    if (token.size() < 2 || token[0] < 'a' || token[0] > 'g')
        throw std::invalid_argument("bad note " + token);
    int midi = Semitones[token[0] - 'a'];
    std::size_t at = 1;
    if (token[at] == '#' || token[at] == 'b') {
        midi += token[at] == '#' ? 1 : -1;
        ++at;
    }
    return midi + 12 * (std::stoi(token.substr(at)) + 1);
}

} // namespace

std::vector<ScoreNote> ParseTune(const std::string& tune) {
    std::vector<ScoreNote> notes;
    std::istringstream tokens(tune);
    std::string token;
    double step = 0;
    bool holding = false;
    while (tokens >> token) {
        if (token == "|")
            continue;
        if (token == "-") {
            // After a rest, or at the start, there is no note to lengthen, so the token only
            // passes a step.
            if (holding)
                notes.back().steps += 1;
        } else if (token == ".") {
            holding = false;
        } else {
            notes.push_back({step, 1, MidiOf(token)});
            holding = true;
        }
        step += 1;
    }
    return notes;
}

} // namespace audio
