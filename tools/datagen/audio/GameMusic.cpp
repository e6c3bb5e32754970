/*
 * Builds a 24-bar loop at 132 beats a minute by writing notes into one LoopMix: drums, bass, pad
 * and arpeggio bar by bar from the chord table, then the parsed tune, then the render. Chord
 * table, tune and bar count belong together: the tune's 16 bars start at beat 32 and end with the
 * loop. The drum calls share one Rng, so adding or moving a hit changes the noise of those after
 * it.
 */
#include "Instruments.h"
#include "Music.h"
#include "Score.h"

#include <vector>

namespace audio {

namespace {

constexpr int Bars = 24;

// MIDI note numbers. ArpOrder picks indexes 0 to 3, so a voicing needs four notes.
struct Chord {
    int bass;
    std::vector<int> voicing;
};

const Chord Em{40, {55, 59, 64, 67}}, C{36, {55, 60, 64, 67}}, G{43, {55, 59, 62, 67}},
    D{38, {54, 57, 62, 66}}, Am{45, {57, 60, 64, 69}}, Bm{47, {54, 59, 62, 66}};

// Part A (bars 1-8) arpeggios only, part B (9-16) the tune, part C (17-24) tune and arpeggios.
const Chord* const Progression[Bars] = {
    &Em, &C, &G,  &D, &Em, &C, &G,  &D,  &Am, &C, &Em, &D,
    &Am, &C, &Em, &D, &C,  &D, &Bm, &Em, &C,  &D, &Bm, &Em,
};

// Eighth notes from bar 9.
const char* const Tune =
    "a4 - c5 - e5 - d5 c5 | e5 - - g5 - e5 d5 - | b4 - e5 - g5 - f#5 e5 | f#5 - - - d5 - a4 - | "
    "a4 - c5 - e5 - a5 - | g5 - e5 - c5 - e5 - | g5 - f#5 - e5 - b4 - | d5 - - - f#5 - - - | "
    "e5 - g5 - c6 - b5 a5 | f#5 - - - a5 - d6 - | d6 - b5 - f#5 - b5 - | g5 - - - - - e5 - | "
    "e5 g5 c6 - b5 - g5 - | a5 - f#5 - d5 - a5 - | b5 - a5 - f#5 - d5 - | e5 - - - - - . .";

// Octave leaps of the bass, one per eighth.
constexpr int BassLeaps[8] = {0, 0, 12, 0, 0, 12, 0, 7};
// Order in which the arpeggio walks the chord, one per sixteenth.
constexpr int ArpOrder[8] = {0, 1, 2, 3, 2, 1, 3, 2};

} // namespace

SoundData MakeGameMusic() {
    LoopMix mix(132, Bars);
    Rng rng(0x67616D65);
    const Voice kick{0.62, 0.0, 0.0, 0.0, false};
    const Voice clap{0.2, 0.0, 0.3, 0.0, false};
    const Voice hat{0.1, 0.35, 0.05, 0.0, false};
    const Voice openHat{0.07, -0.3, 0.1, 0.0, false};
    const Voice bass{0.36, 0.0, 0.0, 0.0, true};
    const Voice pad{0.07, 0.0, 0.4, 0.0, true};
    const Voice arp{0.11, -0.35, 0.25, 0.35, true};
    const Voice lead{0.2, 0.1, 0.3, 0.3, false};

    for (int bar = 0; bar < Bars; ++bar) {
        const Chord& chord = *Progression[bar];
        const double b = bar * 4.0;
        const bool partB = bar >= 8 && bar < 16;
        for (int beat = 0; beat < 4; ++beat) {
            Kick(mix, b + beat, kick);
            // Only voices with the last flag true dip: bass, pad and arp. Their gain falls to
            // about 0.46 and recovers before the next beat.
            mix.Duck(b + beat, 0.55);
            Hat(mix, b + beat + 0.5, 0.045, 8000, hat, rng);
            Voice ghost = hat;
            ghost.gain *= 0.45;
            Hat(mix, b + beat + 0.25, 0.02, 9000, ghost, rng);
            Hat(mix, b + beat + 0.75, 0.02, 9000, ghost, rng);
        }
        Snare(mix, b + 1, true, clap, rng);
        Snare(mix, b + 3, true, clap, rng);
        Hat(mix, b + 3.5, 0.16, 6500, openHat, rng);
        if (bar % 4 == 3)
            Snare(mix, b + 3.75, false, clap, rng);
        for (int eighth = 0; eighth < 8; ++eighth)
            Bass(mix, b + eighth * 0.5, 0.5, chord.bass + BassLeaps[eighth],
                 eighth % 2 == 0 ? 0.6 : 0.35, bass);
        Pad(mix, b, 4.0, chord.voicing, pad);
        if (!partB) {
            for (int sixteenth = 0; sixteenth < 16; ++sixteenth) {
                // The bar's second half climbs an octave. With 55 as the chord's first note,
                // sixteenth 0 gives 67 and plays 55 after the -12 below; sixteenth 8 plays 67.
                const int note = chord.voicing[ArpOrder[sixteenth % 8]] + 12 * (1 + sixteenth / 8);
                Keys(mix, b + sixteenth * 0.25, 0.25, note - 12, 2.0, 2.2, 0.12, arp);
            }
        }
    }
    // Steps are eighths, hence the halves; 32 beats skip the eight bars of part A.
    for (const auto& note : ParseTune(Tune))
        Lead(mix, 32 + note.step * 0.5, note.steps * 0.5, note.midi, lead);
    return mix.Render(0.7, 0.35, 0.75);
}

} // namespace audio
