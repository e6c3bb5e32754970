/*
 * Builds a 16-bar loop at 84 beats a minute: an eight-chord progression played twice by pad, bass
 * and keys, with light drums and a bell tune on top. The tune string covers the whole loop, its
 * silent opening bars included, so its steps count from beat 0 with no offset. The fixed seed and
 * the fixed order of drum calls make the noise repeat from run to run.
 */
#include "Instruments.h"
#include "Music.h"
#include "Score.h"

#include <vector>

namespace audio {

namespace {

constexpr int Bars = 16;

// MIDI note numbers. KeysPattern uses voicing indexes up to 3, so four notes are needed.
struct Chord {
    int bass;
    std::vector<int> voicing;
};

// Dmaj9 F#m7 Gmaj7 A7sus4 | Bm7 F#m7 Gmaj7 A, twice.
const Chord Progression[8] = {
    {38, {57, 61, 64, 66}}, {42, {57, 61, 64, 66}}, {43, {55, 59, 62, 66}}, {45, {55, 57, 62, 64}},
    {47, {57, 59, 62, 66}}, {42, {57, 61, 64, 66}}, {43, {55, 59, 62, 66}}, {45, {57, 61, 64, 69}},
};

// Eighth notes; the tune comes in at bar 5.
const char* const Tune = ". . . . . . . . | . . . . . . . . | . . . . . . . . | . . . . . . . . | "
                         "f#5 - - - e5 - d5 - | c#5 - - - - - a4 - | b4 - d5 - f#5 - - e5 | "
                         "e5 - - - - - . . | a5 - - - f#5 - e5 - | e5 - c#5 - - - a4 - | "
                         "b4 - - d5 - - f#5 - | e5 - d5 - - - . . | d5 - f#5 - b5 - a5 - | "
                         "a5 - - - c#6 - a5 - | f#5 - - - e5 - d5 - | e5 - - - - - - -";

// Broken chord of the electric piano: (eighth, voicing index) pairs in a bar.
constexpr int KeysPattern[4][2] = {{0, 0}, {3, 2}, {4, 1}, {6, 3}};

} // namespace

SoundData MakeMenuMusic() {
    LoopMix mix(84, Bars);
    Rng rng(0x6D656E75);
    const Voice pad{0.16, 0.0, 0.5, 0.0, false};
    const Voice bass{0.42, 0.0, 0.05, 0.0, false};
    const Voice keys{0.13, 0.25, 0.35, 0.15, false};
    const Voice bell{0.2, -0.15, 0.45, 0.45, false};
    const Voice kick{0.5, 0.0, 0.05, 0.0, false};
    const Voice snare{0.12, 0.1, 0.4, 0.0, false};
    const Voice shaker{0.05, 0.3, 0.1, 0.0, false};

    for (int bar = 0; bar < Bars; ++bar) {
        const Chord& chord = Progression[bar % 8];
        const double b = bar * 4.0;
        Pad(mix, b, 4.0, chord.voicing, pad);
        // The two notes share the bar's four beats, 1.5 + 2.5.
        Bass(mix, b, 1.5, chord.bass, 0.15, bass);
        Bass(mix, b + 1.5, 2.5, chord.bass, 0.1, bass);
        // An octave above the pad: in the first bar the pair (3, 2) plays 64 + 12 = 76 at beat
        // 1.5.
        for (const auto& [eighth, index] : KeysPattern)
            Keys(mix, b + eighth * 0.5, 1.0, chord.voicing[index] + 12, 1.0, 1.3, 0.7, keys);
        const bool drums = bar % 8 != 0; // a breath at the top of each half
        if (drums) {
            Kick(mix, b, kick);
            Kick(mix, b + 2.5, kick);
            Snare(mix, b + 1, false, snare, rng);
            Snare(mix, b + 3, false, snare, rng);
        }
        // The shaker also runs through the bars without drums. Its off-beats come 0.08 beat late,
        // about 57 ms, and louder than the on-beats, for a light swing.
        for (int eighth = 0; eighth < 8; ++eighth) {
            const double swing = eighth % 2 == 1 ? 0.08 : 0.0;
            Voice s = shaker;
            s.gain *= eighth % 2 == 1 ? 1.0 : 0.6;
            Hat(mix, b + eighth * 0.5 + swing, 0.035, 5500, s, rng);
        }
    }
    // Two steps make a beat: step 32 falls on beat 16, the start of bar 5.
    for (const auto& note : ParseTune(Tune))
        Keys(mix, note.step * 0.5, note.steps * 0.5, note.midi, 3.0, 1.1, 0.9, bell);
    return mix.Render(0.9, 0.5, 0.75);
}

} // namespace audio
