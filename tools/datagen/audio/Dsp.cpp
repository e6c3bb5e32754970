/*
 * Computes tones, noise, gains and filtering for sampled sound. The pitch, decay, pan and filter
 * functions rest on the series for exp, sine and cosine here. Rng, Svf and Saw carry state from
 * call to call, so the order of calls shapes the result.
 */
#include "Dsp.h"

#include <array>
#include <bit>
#include <cmath>

namespace audio {

namespace {

constexpr int SineSize = 4096;

// 1 / (n (n - 1)) for n = 0 ... 27: the ratios of neighbouring Taylor terms of sin and cos.
constexpr auto TermRatios = [] {
    std::array<double, 28> r{};
    for (int n = 2; n < 28; ++n)
        r[n] = 1.0 / (n * (n - 1));
    return r;
}();

// Taylor series about 0 in Horner form; full double precision for |x| <= pi.
double SinSeries(double x) {
    const double x2 = x * x;
    double sum = 0;
    for (int n = 27; n >= 3; n -= 2)
        sum = -(sum + 1.0) * x2 * TermRatios[n];
    return x * (1.0 + sum);
}

double CosSeries(double x) {
    const double x2 = x * x;
    double sum = 0;
    for (int n = 26; n >= 2; n -= 2)
        sum = -(sum + 1.0) * x2 * TermRatios[n];
    return 1.0 + sum;
}

const std::array<double, SineSize + 1>& SineTable() {
    static const auto table = [] {
        std::array<double, SineSize + 1> t{};
        // Angles past half a turn are taken one turn lower to stay within pi: i = 3072 becomes
        // -1024, or -pi / 2. The extra last entry is the right-hand neighbour of index 4095 when
        // Sine interpolates.
        for (int i = 0; i <= SineSize; ++i)
            t[i] = SinSeries(2.0 * Pi * (i <= SineSize / 2 ? i : i - SineSize) / SineSize);
        return t;
    }();
    return table;
}

// Softens the saw's jump within one step dt either side of the wrap: the value climbs from 0 to 1
// before it and from -1 to 0 after it. At phase 0 the raw saw is -1, and subtracting -1 gives 0,
// the middle of the jump.
double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

} // namespace

double Exp(double x) {
    constexpr double Ln2 = 0.69314718055994530942;
    // 1 / n! for n = 11 ... 1: the series of exp on |r| <= ln 2 / 2.
    constexpr double Inverse[] = {1.0 / 39916800, 1.0 / 3628800, 1.0 / 362880, 1.0 / 40320,
                                  1.0 / 5040,     1.0 / 720,     1.0 / 120,    1.0 / 24,
                                  1.0 / 6,        1.0 / 2,       1.0};
    if (x < -700.0)
        return 0.0;
    // Splits x into k ln 2 + r: x = 1 gives k = 1 and r = 0.307, and exp(r) = 1.359 doubled is
    // 2.718. The power of two is written straight into the exponent bits.
    const double k = std::floor(x / Ln2 + 0.5);
    const double r = x - k * Ln2;
    double sum = 0;
    for (const double c : Inverse)
        sum = (sum + c) * r;
    const auto exponent = static_cast<std::uint64_t>(static_cast<std::int64_t>(k) + 1023);
    return (1.0 + sum) * std::bit_cast<double>(exponent << 52);
}

double Tan(double x) {
    return SinSeries(x) / CosSeries(x);
}

std::uint64_t Rng::Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double Sine(double turns) {
    const double x = (turns - std::floor(turns)) * SineSize;
    const int i = static_cast<int>(x);
    const double f = x - i;
    const auto& t = SineTable();
    return t[i] + (t[i + 1] - t[i]) * f;
}

double MidiHz(double note) {
    return 440.0 * Exp((note - 69.0) / 12.0 * 0.69314718055994530942);
}

double DecayPerSample(double seconds) {
    return Exp(-1.0 / (seconds * SampleRate));
}

double SoftClip(double x) {
    if (x > 3.0)
        return 1.0;
    if (x < -3.0)
        return -1.0;
    // Reaches exactly 1 at x = 3 (3 * 36 / 108), so it meets the clamp without a step.
    return x * (27.0 + x * x) / (27.0 + 9.0 * x * x);
}

void PanGains(double pan, double& left, double& right) {
    // Left is the cosine and right the sine of one angle, so their squares sum to 1; pan 0 gives
    // about 0.707 each.
    const double angle = (pan + 1.0) * 0.125; // turns: 0 ... a quarter
    left = Sine(angle + 0.25);
    right = Sine(angle);
}

void Svf::Set(double cutoffHz, double resonance) {
    // The tangent grows without bound towards half the sample rate, so the cutoff is limited
    // first.
    const double limited = cutoffHz < 20.0 ? 20.0 : (cutoffHz > 18000.0 ? 18000.0 : cutoffHz);
    g_ = Tan(Pi * limited / SampleRate);
    k_ = 1.0 / resonance;
    a1_ = 1.0 / (1.0 + g_ * (g_ + k_));
    a2_ = g_ * a1_;
    a3_ = g_ * a2_;
}

Svf::Out Svf::Process(double x) {
    const double v3 = x - s2_;
    const double v1 = a1_ * s1_ + a2_ * v3;
    const double v2 = s2_ + a2_ * s1_ + a3_ * v3;
    s1_ = 2.0 * v1 - s1_;
    s2_ = 2.0 * v2 - s2_;
    return {v2, v1, x - k_ * v1 - v2};
}

double Saw::Next(double hz) {
    const double dt = hz / SampleRate;
    const double value = 2.0 * phase_ - 1.0 - PolyBlep(phase_, dt);
    phase_ += dt;
    // One subtraction is enough while hz stays below the sample rate.
    if (phase_ >= 1.0)
        phase_ -= 1.0;
    return value;
}

} // namespace audio
