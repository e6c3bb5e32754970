/*
 * Brings raw sound to a set loudness under a peak ceiling and packs it as float samples, by one
 * route for effects and another for music. Effects are high-passed, faded, scaled by their loudest
 * moment and limited. Music gets a constant offset, one gain and a per-sample curve instead,
 * because a fade, or a filter starting from rest, would leave a seam where the loop repeats. Both
 * remove the offset before measuring, or it would count as loudness.
 */
#include "Mixdown.h"

#include "Dsp.h"

#include <algorithm>
#include <cmath>
#include <deque>

namespace audio {

namespace {

// High-pass filter working in place: a constant input of 1 comes out as 1, 0.9986, 0.9972 and so
// on toward 0. The input is saved before it is overwritten, as the next step needs it.
void RemoveDc(std::vector<double>& x) {
    constexpr double Pole = 0.9986; // about 10 Hz
    double previousIn = 0, previousOut = 0;
    for (double& sample : x) {
        const double out = sample - previousIn + Pole * previousOut;
        previousIn = sample;
        previousOut = out;
        sample = out;
    }
}

// Running sums of squares make the energy of a 50 ms window (2205 samples) one subtraction. Taking
// the loudest window keeps a long quiet tail from making an effect seem soft; a sound shorter than
// the window is measured whole.
double LoudestWindowRms(const std::vector<double>& x) {
    const std::size_t window = SampleRate / 20;
    std::vector<double> sums(x.size() + 1, 0.0);
    for (std::size_t i = 0; i < x.size(); ++i)
        sums[i + 1] = sums[i] + x[i] * x[i];
    double loudest = 0;
    const std::size_t span = std::min(window, x.size());
    for (std::size_t i = 0; i + span <= x.size(); i += 32)
        loudest = std::max(loudest, (sums[i + span] - sums[i]) / static_cast<double>(span));
    return std::sqrt(loudest);
}

// Look-ahead limiter: the gain each sample needs, spread by a running minimum and then a
// running mean over the same half-width, never exceeds what any sample in reach needs.
void LimitPeaks(std::vector<double>& x, double ceiling) {
    const long n = static_cast<long>(x.size());
    // 3 ms, or 132 samples each side.
    const long reach = SampleRate * 3 / 1000;
    std::vector<double> need(x.size());
    for (long i = 0; i < n; ++i)
        need[i] = std::abs(x[i]) > ceiling ? ceiling / std::abs(x[i]) : 1.0;
    std::vector<double> lowest(x.size());
    std::deque<long> window; // indexes of increasing need
    for (long i = 0, next = 0; i < n; ++i) {
        for (; next < n && next <= i + reach; ++next) {
            // An earlier index with an equal or higher need can't be the minimum again, so it
            // goes. The front is then the smallest, and the whole scan takes linear time.
            while (!window.empty() && need[window.back()] >= need[next])
                window.pop_back();
            window.push_back(next);
        }
        while (window.front() < i - reach)
            window.pop_front();
        lowest[i] = need[window.front()];
    }
    // Past the ends the edge value repeats: its minimum reaches the samples near the edge.
    const auto lowestAt = [&](long i) { return lowest[std::clamp(i, 0L, n - 1)]; };
    double sum = 0;
    for (long k = -reach; k <= reach; ++k)
        sum += lowestAt(k);
    const double width = static_cast<double>(2 * reach + 1);
    for (long i = 0; i < n; ++i) {
        // A peak at twice the ceiling needs 0.5. The 265 minima averaged here all have that peak
        // in reach, so their mean is at most 0.5. The cap at 1 absorbs rounding in the running
        // sum.
        x[i] *= std::min(1.0, sum / width);
        sum += lowestAt(i + reach + 1) - lowestAt(i - reach);
    }
}

// Counts back from the last sample, which becomes exactly 0. A sound shorter than the fade is
// faded throughout.
void FadeEnd(std::vector<double>& x, double seconds) {
    const std::size_t fade = std::min(x.size(), static_cast<std::size_t>(seconds * SampleRate));
    for (std::size_t i = 0; i < fade; ++i)
        x[x.size() - 1 - i] *= static_cast<double>(i) / static_cast<double>(fade);
}

SoundData ToSound(int channels, std::vector<float> samples) {
    SoundData sound;
    sound.channels = channels;
    sound.samples = std::move(samples);
    return sound;
}

void SubtractMean(std::vector<double>& x) {
    double sum = 0;
    for (const double sample : x)
        sum += sample;
    const double mean = sum / static_cast<double>(x.size());
    for (double& sample : x)
        sample -= mean;
}

} // namespace

SoundData FinishEffect(std::vector<double> mono) {
    RemoveDc(mono);
    FadeEnd(mono, 0.01);
    // The floor avoids dividing by zero when the sound is silent.
    const double gain = EffectLoudness / std::max(1e-9, LoudestWindowRms(mono));
    for (double& sample : mono)
        sample *= gain;
    // Comes after the gain, since the ceiling applies to the final level.
    LimitPeaks(mono, PeakCeiling);
    std::vector<float> samples(mono.size());
    for (std::size_t i = 0; i < mono.size(); ++i)
        samples[i] = static_cast<float>(std::clamp(mono[i], -PeakCeiling, PeakCeiling));
    return ToSound(1, std::move(samples));
}

SoundData FinishMusic(std::vector<double> left, std::vector<double> right) {
    SubtractMean(left);
    SubtractMean(right);
    double energy = 0;
    for (std::size_t i = 0; i < left.size(); ++i)
        energy += left[i] * left[i] + right[i] * right[i];
    // Both channels share one level and one gain, which keeps the stereo balance. They must be
    // equally long.
    const double rms = std::sqrt(energy / static_cast<double>(2 * left.size()));
    const double scale = MusicLoudness / std::max(1e-9, rms);
    // Nearly linear for the body of the music, rounding off only the loudest peaks.
    for (std::size_t i = 0; i < left.size(); ++i) {
        // SoftClip stays below 1, so the result stays under the ceiling.
        left[i] = PeakCeiling * SoftClip(left[i] * scale / PeakCeiling);
        right[i] = PeakCeiling * SoftClip(right[i] * scale / PeakCeiling);
    }
    // Rounding off an uneven wave can shift its mean again.
    SubtractMean(left);
    SubtractMean(right);
    std::vector<float> samples(left.size() * 2);
    for (std::size_t i = 0; i < left.size(); ++i) {
        // Interleaved: frame 1 goes to samples 2 and 3.
        samples[2 * i] = static_cast<float>(left[i]);
        samples[2 * i + 1] = static_cast<float>(right[i]);
    }
    return ToSound(2, std::move(samples));
}

} // namespace audio
