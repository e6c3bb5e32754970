#include "Effects.h"

#include "Dsp.h"
#include "Mixdown.h"
#include "display/AssetNames.h"

#include <cmath>

namespace audio {

namespace {

// Fills `seconds` of sound from a function of the time since the start.
template <typename F> std::vector<double> Render(double seconds, F sample) {
    std::vector<double> out(static_cast<std::size_t>(seconds * SampleRate));
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = sample(static_cast<double>(i) / SampleRate);
    return out;
}

// Menu selection move: a soft, bright tick.
std::vector<double> MenuMove() {
    double phase = 0;
    return Render(0.12, [&](double t) {
        phase += MidiHz(t < 0.03 ? 93 : 100) / SampleRate;
        const double index = 1.2 * Exp(-t / 0.02);
        return AttackDecay(t, 0.002, 0.028) * Sine(phase + index * Sine(2 * phase) / (2 * Pi));
    });
}

// Button click: a firm two-part click with a little body.
std::vector<double> ButtonClick() {
    Rng rng(11);
    Svf noiseBand;
    noiseBand.Set(3200, 1.2);
    double tone = 0, body = 0;
    return Render(0.16, [&](double t) {
        tone += MidiHz(t < 0.035 ? 88 : 95) / SampleRate;
        body += (140 + 120 * Exp(-t / 0.01)) / SampleRate;
        const double snap = noiseBand.Process(rng.Bipolar()).band * AttackDecay(t, 0.0005, 0.004);
        const double blip = Sine(tone + 0.8 * Exp(-t / 0.015) * Sine(tone)) *
                            AttackDecay(t, 0.001, t < 0.035 ? 0.02 : 0.035) *
                            (t < 0.035 ? 1.0 : 0.9);
        return 0.9 * snap + 0.6 * blip + 0.5 * Sine(body) * AttackDecay(t, 0.001, 0.025);
    });
}

// The paddle blows up: a boom, a falling roar of debris and a sinking tone.
std::vector<double> PaddleExplosion() {
    Rng rng(23);
    Svf roar, crackle, sink;
    crackle.Set(2400, 2.0);
    Saw falling;
    double boom = 0;
    return Render(1.5, [&](double t) {
        boom += (34 + 110 * Exp(-t / 0.12)) / SampleRate;
        roar.Set(180 + 5200 * Exp(-t / 0.22), 0.9);
        const double debris = roar.Process(rng.Bipolar()).low * AttackDecay(t, 0.003, 0.38);
        const double spark = rng.Uniform() < 0.012 * Exp(-t / 0.35) ? rng.Bipolar() : 0.0;
        const double crack = crackle.Process(spark * 6).band;
        sink.Set(900 * Exp(-t / 0.5) + 150, 1.0);
        const double tone = sink.Process(falling.Next(220 * Exp(-t / 0.55) + 40)).low;
        return 1.1 * Sine(boom) * AttackDecay(t, 0.002, 0.32) + 0.9 * debris + 0.5 * crack +
               0.35 * tone * AttackDecay(t, 0.02, 0.45);
    });
}

// A caught bonus: a quick rising chime arpeggio with a shimmering last note.
std::vector<double> BonusCaught() {
    constexpr int Notes[4] = {84, 88, 91, 96};
    constexpr double Step = 0.055;
    double phases[4] = {};
    return Render(0.75, [&](double t) {
        double sum = 0;
        for (int k = 0; k < 4; ++k) {
            const double local = t - k * Step;
            if (local < 0)
                continue;
            const double vibrato = k == 3 ? 0.08 * Sine(6.5 * local) * (1 - Exp(-local / 0.1)) : 0;
            phases[k] += MidiHz(Notes[k] + vibrato) / SampleRate;
            const double index = 1.6 * Exp(-local / 0.06);
            sum += Sine(phases[k] + index * Sine(phases[k] * 2) / (2 * Pi)) *
                   AttackDecay(local, 0.002, k == 3 ? 0.22 : 0.09);
        }
        return 0.45 * sum;
    });
}

// Ball on brick: a short glassy tink.
std::vector<double> BrickHit() {
    Rng rng(31);
    double phase = 0;
    return Render(0.2, [&](double t) {
        phase += MidiHz(84) / SampleRate;
        const double index = 2.4 * Exp(-t / 0.014);
        const double tink = Sine(phase + index * Sine(phase * 3.01) / (2 * Pi));
        return tink * AttackDecay(t, 0.001, 0.045) +
               0.25 * rng.Bipolar() * AttackDecay(t, 0.0003, 0.0015);
    });
}

// Ball on wall or paddle: a round, rubbery bonk.
std::vector<double> WallHit() {
    Svf thump;
    thump.Set(900, 0.7);
    Rng rng(37);
    double phase = 0;
    return Render(0.16, [&](double t) {
        phase += (392 + 130 * Exp(-t / 0.006)) / SampleRate;
        const double body = Sine(phase) + 0.25 * Sine(2 * phase) * Exp(-t / 0.015);
        return body * AttackDecay(t, 0.001, 0.04) +
               0.6 * thump.Process(rng.Bipolar()).low * AttackDecay(t, 0.0005, 0.006);
    });
}

// Ball on enemy 1: a springy boing.
std::vector<double> EnemyBoing() {
    double phase = 0;
    return Render(0.32, [&](double t) {
        const double pitch = 300 + 260 * (1 - Exp(-t / 0.05)) + 40 * Sine(13 * t);
        phase += pitch / SampleRate;
        return Sine(phase + 0.9 * Exp(-t / 0.08) * Sine(phase) / (2 * Pi)) *
               AttackDecay(t, 0.002, 0.09);
    });
}

// Ball on enemy 2: a wet squelch, a buzzing tone through a sweeping band.
std::vector<double> EnemySquelch() {
    Saw buzz;
    Svf band;
    return Render(0.3, [&](double t) {
        const double sweep = t < 0.06 ? t / 0.06 : Exp(-(t - 0.06) / 0.07);
        band.Set(450 + 2300 * sweep, 4.0);
        return 1.4 * band.Process(buzz.Next(170 - 60 * t)).band * AttackDecay(t, 0.003, 0.085);
    });
}

// Ball on enemy 3: a falling robotic zap, a pulse ring-modulated by a sine.
std::vector<double> EnemyZap() {
    Saw a, b(0.5);
    Svf tone;
    tone.Set(2600, 0.8);
    double ring = 0;
    return Render(0.36, [&](double t) {
        const double hz = 130 * Exp(-t / 0.25) + 60;
        const double pulse = 0.5 * (a.Next(hz) - b.Next(hz));
        ring += (760 - 400 * t) / SampleRate;
        return tone.Process(pulse * (0.35 + 0.65 * Sine(ring))).low * AttackDecay(t, 0.002, 0.1);
    });
}

// An enemy takes a hit and lives on: a thud with a short descending chirp.
std::vector<double> EnemyHurt() {
    Rng rng(53);
    Svf thud;
    thud.Set(1400, 0.8);
    double phase = 0;
    return Render(0.22, [&](double t) {
        phase += (480 + 520 * Exp(-t / 0.03)) / SampleRate;
        return 0.9 * thud.Process(rng.Bipolar()).low * AttackDecay(t, 0.001, 0.02) +
               0.7 * Sine(phase) * AttackDecay(t, 0.002, 0.055);
    });
}

} // namespace

std::vector<NamedSound> MakeEffects() {
    std::vector<NamedSound> effects;
    const auto add = [&](const char* name, std::vector<double> sound) {
        effects.push_back({name, FinishEffect(std::move(sound))});
    };
    add(asset::MenuMoveSound, MenuMove());
    add(asset::ButtonClickSound, ButtonClick());
    add(asset::PaddleExplosionSound, PaddleExplosion());
    add(asset::BonusCaughtSound, BonusCaught());
    add(asset::BrickHitSound, BrickHit());
    add(asset::WallHitSound, WallHit());
    add(asset::EnemyBoingSound, EnemyBoing());
    add(asset::EnemySquelchSound, EnemySquelch());
    add(asset::EnemyZapSound, EnemyZap());
    add(asset::EnemyHurtSound, EnemyHurt());
    return effects;
}

} // namespace audio
