// The band: each call plays one note or drum hit into a loop, at a time given in beats.
#pragma once

#include "Dsp.h"
#include "LoopMix.h"

#include <vector>

namespace audio {

void Kick(LoopMix& mix, double beat, const Voice& voice);
// A snare; `clap` layers three quick noise bursts over it.
void Snare(LoopMix& mix, double beat, bool clap, const Voice& voice, Rng& rng);
// Noise cymbal: closed hat, open hat or shaker by decay and brightness.
void Hat(LoopMix& mix, double beat, double decaySeconds, double brightnessHz, const Voice& voice,
         Rng& rng);
// Sawtooth bass through a plucked low-pass; brightness 0 ... 1.
void Bass(LoopMix& mix, double beat, double beats, int note, double brightness, const Voice& voice);
// A slow, soft chord of detuned saws.
void Pad(LoopMix& mix, double beat, double beats, const std::vector<int>& notes,
         const Voice& voice);
// FM keys: electric piano (decay long, index low) to bell or pluck.
void Keys(LoopMix& mix, double beat, double beats, int note, double ratio, double index,
          double decaySeconds, const Voice& voice);
// Two detuned saws with a filter sweep and delayed vibrato.
void Lead(LoopMix& mix, double beat, double beats, int note, const Voice& voice);

} // namespace audio
