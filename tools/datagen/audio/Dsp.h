// Small signal-processing parts the sounds and the music are built from.
#pragma once

#include <cstdint>

namespace audio {

inline constexpr int SampleRate = 44100;
inline constexpr double Pi = 3.14159265358979323846;

// splitmix64: the same numbers on every machine.
class Rng {
  public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next();
    double Uniform() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }
    double Bipolar() { return 2.0 * Uniform() - 1.0; }

  private:
    std::uint64_t state_;
};

// exp and tan from plain arithmetic: the C library's versions may differ in the last bit from
// one processor to the next, and the files must not.
double Exp(double x);
double Tan(double x); // |x| < pi / 2

// Sine of a phase in turns (1 turn = 2 pi), from a table.
double Sine(double turns);
double MidiHz(double note);
// Per-sample factor that makes a level fall to 1/e in `seconds`.
double DecayPerSample(double seconds);
// Linear rise over `attack` seconds, then a fall to 1/e every `decay` seconds.
inline double AttackDecay(double t, double attack, double decay) {
    return t < attack ? t / attack : Exp(-(t - attack) / decay);
}
// Gentle saturation, close to tanh; keeps |x| below 1.
double SoftClip(double x);
// Equal-power stereo gains for pan -1 (left) ... 1 (right).
void PanGains(double pan, double& left, double& right);

// Zero-delay-feedback state-variable filter.
class Svf {
  public:
    struct Out {
        double low, band, high;
    };
    // resonance: 0.5 flat ... 10 ringing.
    void Set(double cutoffHz, double resonance);
    Out Process(double x);

  private:
    double g_ = 0, k_ = 2, a1_ = 0, a2_ = 0, a3_ = 0, s1_ = 0, s2_ = 0;
};

// Band-limited sawtooth (polyBLEP); Next returns -1 ... 1.
class Saw {
  public:
    explicit Saw(double startPhase = 0) : phase_(startPhase) {}
    double Next(double hz);

  private:
    double phase_;
};

} // namespace audio
