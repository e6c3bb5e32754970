/*
 * Synthesises notes sample by sample: a function looks up the start frame, takes a Feed for the
 * voice, then shapes an oscillator or filtered noise with an envelope and adds it to the mix.
 * Phases and filters are local, so notes share nothing but the mix and the caller's Rng. The loops
 * run until Release has reached zero, which keeps notes from ending in a click. Feed wraps a frame
 * only once, so a note has to be shorter than the loop.
 */
#include "Instruments.h"

#include <cmath>

namespace audio {

namespace {

// Smooth 1 -> 0 over `release` seconds after `held` seconds.
double Release(double t, double held, double release) {
    if (t <= held)
        return 1.0;
    // Squaring makes the fall land on zero without a corner: halfway through, the level is 0.25.
    // The cut at x = 1 matters, because the square would rise again beyond it.
    const double x = (t - held) / release;
    return x >= 1.0 ? 0.0 : (1.0 - x) * (1.0 - x);
}

// Filter sweeps move their cutoff every this many frames: smooth enough, and far cheaper.
constexpr long FilterStep = 8;

long FramesOf(double seconds) {
    return static_cast<long>(seconds * SampleRate);
}

} // namespace

void Kick(LoopMix& mix, double beat, const Voice& voice) {
    const long start = mix.FrameAt(beat);
    auto feed = mix.FeedFor(voice);
    double phase = 0;
    for (long k = 0; k < FramesOf(0.45); ++k) {
        const double t = static_cast<double>(k) / SampleRate;
        // Phase is summed step by step because the pitch moves: 166 Hz at the start, about 90 Hz
        // after 0.03 s, then toward 46 Hz.
        phase += (46 + 120 * Exp(-t / 0.03)) / SampleRate;
        const double v = Sine(phase) * AttackDecay(t, 0.001, 0.22) * Release(t, 0.35, 0.1);
        feed.Add(start + k, v, v);
    }
}

void Snare(LoopMix& mix, double beat, bool clap, const Voice& voice, Rng& rng) {
    const long start = mix.FrameAt(beat);
    auto feed = mix.FeedFor(voice);
    Svf band;
    band.Set(clap ? 1300 : 2100, clap ? 1.4 : 0.8);
    double phase = 0;
    for (long k = 0; k < FramesOf(0.4); ++k) {
        const double t = static_cast<double>(k) / SampleRate;
        phase += 185.0 / SampleRate;
        double noiseEnv = AttackDecay(t, 0.0008, clap ? 0.1 : 0.11);
        // For 30 ms the clap's envelope restarts every 10 ms, which makes the separate bursts. At
        // t = 0.012 the remainder is 0.002, so the level is about 0.51. After that the ordinary
        // decay takes over as the tail.
        if (clap && t < 0.03)
            noiseEnv = Exp(-std::fmod(t, 0.01) / 0.003);
        const double noise = band.Process(rng.Bipolar()).band * noiseEnv;
        const double body = clap ? 0.0 : 0.45 * Sine(phase) * AttackDecay(t, 0.001, 0.05);
        const double v = (1.6 * noise + body) * Release(t, 0.3, 0.1);
        feed.Add(start + k, v, v);
    }
}

void Hat(LoopMix& mix, double beat, double decaySeconds, double brightnessHz, const Voice& voice,
         Rng& rng) {
    const long start = mix.FrameAt(beat);
    auto feed = mix.FeedFor(voice);
    Svf high;
    high.Set(brightnessHz, 0.7);
    // Long, open sounds get a softer start; short ticks need the near-instant one to stay crisp.
    const double attack = decaySeconds > 0.05 ? 0.004 : 0.0005;
    // Four decays at full envelope plus one of release: a decay of 0.16 s lasts 0.8 s.
    const long length = FramesOf(decaySeconds * 5);
    for (long k = 0; k < length; ++k) {
        const double t = static_cast<double>(k) / SampleRate;
        const double v = high.Process(rng.Bipolar()).high * AttackDecay(t, attack, decaySeconds) *
                         Release(t, decaySeconds * 4, decaySeconds);
        feed.Add(start + k, v, v);
    }
}

void Bass(LoopMix& mix, double beat, double beats, int note, double brightness,
          const Voice& voice) {
    const long start = mix.FrameAt(beat);
    auto feed = mix.FeedFor(voice);
    // Holding 90% of the written length lets repeated notes be heard apart.
    const double held = beats * mix.SecondsPerBeat() * 0.9;
    const double hz = MidiHz(note);
    Saw saw;
    Svf filter;
    double sub = 0;
    for (long k = 0; k < FramesOf(held + 0.05); ++k) {
        const double t = static_cast<double>(k) / SampleRate;
        // Frame 0 passes this test too, so the cutoff is set before the filter's first sample. A
        // 100 Hz note at brightness 0.6 opens at 150 + 1320 = 1470 Hz and closes toward 150 Hz.
        if (k % FilterStep == 0)
            filter.Set(hz * 1.5 + brightness * 2200 * Exp(-t / 0.08), 1.3);
        sub += hz / SampleRate;
        // The sine joins after the filter, so the low end stays steady while the saw's brightness
        // sweeps.
        const double tone = filter.Process(saw.Next(hz)).low + 0.6 * Sine(sub);
        const double v = tone * AttackDecay(t, 0.003, 1.5) * Release(t, held, 0.05);
        feed.Add(start + k, v, v);
    }
}

void Pad(LoopMix& mix, double beat, double beats, const std::vector<int>& notes,
         const Voice& voice) {
    const long start = mix.FrameAt(beat);
    auto feed = mix.FeedFor(voice);
    const double held = beats * mix.SecondsPerBeat();
    constexpr double Attack = 0.5, ReleaseTime = 1.2;
    for (std::size_t n = 0; n < notes.size(); ++n) {
        const double hz = MidiHz(notes[n]);
        // Start phases differ by note and side so the saws don't peak together. The left one is
        // tuned slightly flat and the right slightly sharp, which spreads the chord across the
        // stereo field.
        Saw left(0.13 * static_cast<double>(n)), right(0.5 + 0.29 * static_cast<double>(n));
        Svf filterLeft, filterRight;
        filterLeft.Set(1400, 0.7);
        filterRight.Set(1400, 0.7);
        // The 1.2 s release runs on under the next chord, so chord changes cross-fade.
        for (long k = 0; k < FramesOf(held + ReleaseTime); ++k) {
            const double t = static_cast<double>(k) / SampleRate;
            const double env = std::fmin(1.0, t / Attack) * Release(t, held, ReleaseTime);
            const double l = filterLeft.Process(left.Next(hz * 0.9962)).low;
            const double r = filterRight.Process(right.Next(hz * 1.0038)).low;
            feed.Add(start + k, env * l, env * r);
        }
    }
}

// `ratio` is the modulator's frequency as a multiple of the note's, and `index` the modulation
// depth in radians, divided by 2 pi below because Sine takes turns.
void Keys(LoopMix& mix, double beat, double beats, int note, double ratio, double index,
          double decaySeconds, const Voice& voice) {
    const long start = mix.FrameAt(beat);
    auto feed = mix.FeedFor(voice);
    const double held = beats * mix.SecondsPerBeat();
    const double hz = MidiHz(note);
    double phase = 0;
    // Stops at whichever comes first, the end of the key's release or the natural decay. Each has
    // its own Release factor below, so the level is zero either way.
    const long length = FramesOf(std::fmin(held + 0.15, decaySeconds * 5));
    for (long k = 0; k < length; ++k) {
        const double t = static_cast<double>(k) / SampleRate;
        // Left to grow unwrapped: with a fractional ratio, phase * ratio would jump at a wrap.
        phase += hz / SampleRate;
        // Modulation dies about three times faster than the level, giving a bright strike and a
        // mellow tail.
        const double modulation = index * Exp(-t / (decaySeconds * 0.3));
        const double v = Sine(phase + modulation * Sine(phase * ratio) / (2 * Pi)) *
                         AttackDecay(t, 0.002, decaySeconds) * Release(t, held, 0.15) *
                         Release(t, decaySeconds * 4.5, decaySeconds * 0.5);
        feed.Add(start + k, v, v);
    }
}

void Lead(LoopMix& mix, double beat, double beats, int note, const Voice& voice) {
    const long start = mix.FrameAt(beat);
    auto feed = mix.FeedFor(voice);
    const double held = beats * mix.SecondsPerBeat() * 0.95;
    Saw a, b(0.37);
    Svf filter;
    for (long k = 0; k < FramesOf(held + 0.12); ++k) {
        const double t = static_cast<double>(k) / SampleRate;
        // Starts after 0.18 s and swells over a quarter second to 0.12 semitone either way; at t =
        // 0.28 it has 0.4 of its depth.
        const double vibrato = t > 0.18 ? 0.12 * Sine(5.5 * t) * std::fmin(1.0, (t - 0.18) * 4) : 0;
        const double hz = MidiHz(note + vibrato);
        if (k % FilterStep == 0)
            filter.Set(1100 + 2600 * Exp(-t / 0.2), 1.4);
        const double tone = filter.Process(0.5 * (a.Next(hz * 0.997) + b.Next(hz * 1.003))).low;
        // A quick decay on top of a slow one accents the start while the note still sings; the
        // weights add up to 1.
        const double env = AttackDecay(t, 0.008, 0.9) * 0.7 + 0.3 * AttackDecay(t, 0.008, 0.12);
        const double v = tone * env * Release(t, held, 0.12);
        feed.Add(start + k, v, v);
    }
}

} // namespace audio
