/*
 * Turns one mono signal into a stereo reverberation tail, one sample per call. The same input
 * feeds six combs per side, whose sum then runs through three allpasses in turn. The delay lines
 * carry state from call to call, so samples must come in order and each signal needs its own
 * object.
 */
#include "Reverb.h"

namespace audio {

namespace {

constexpr long CombLengths[] = {1557, 1617, 1491, 1422, 1277, 1356};
constexpr long AllpassLengths[] = {556, 441, 341};
// Added to every right-side delay: the 1557-sample comb is 1580 long on the right, so a mono input
// still gives two different sides.
constexpr long StereoSpread = 23;
constexpr double Feedback = 0.83;
constexpr double Damping = 0.3;
constexpr double AllpassGain = 0.5;

} // namespace

Reverb::Reverb() {
    for (int side = 0; side < 2; ++side) {
        for (const long length : CombLengths)
            combs_[side].push_back({std::vector<double>(length + side * StereoSpread, 0.0)});
        for (const long length : AllpassLengths)
            allpasses_[side].push_back({std::vector<double>(length + side * StereoSpread, 0.0)});
    }
}

double Reverb::Comb::Process(double in) {
    const double out = line[at];
    // A one-pole low-pass inside the feedback loop: high frequencies lose more on each round, so
    // the tail grows duller as it fades.
    store = out * (1 - Damping) + store * Damping;
    // Written only after the old value was read, so a sample returns after exactly line.size()
    // calls.
    line[at] = in + store * Feedback;
    if (++at == static_cast<long>(line.size()))
        at = 0;
    return out;
}

double Reverb::Allpass::Process(double in) {
    const double delayed = line[at];
    const double out = delayed - in;
    line[at] = in + delayed * AllpassGain;
    if (++at == static_cast<long>(line.size()))
        at = 0;
    return out;
}

void Reverb::Process(double in, double& left, double& right) {
    double* outs[2] = {&left, &right};
    for (int side = 0; side < 2; ++side) {
        double sum = 0;
        for (auto& comb : combs_[side])
            sum += comb.Process(in * 0.15);
        for (auto& allpass : allpasses_[side])
            sum = allpass.Process(sum);
        *outs[side] = sum;
    }
}

} // namespace audio
