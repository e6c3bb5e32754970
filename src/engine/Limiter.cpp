#include "engine/Limiter.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float FullScale = 32768;
// A gain this close to 1 is 1: the release ends, and the samples pass exactly as they are.
constexpr float NearlyOne = 1e-4f;

} // namespace

Limiter::Limiter(int channels, int rate)
    : channels_(channels),
      lookahead_(std::max(1, static_cast<int>(std::lround(LookaheadSeconds * rate)))),
      window_(lookahead_ + 1),
      release_(static_cast<float>(1 - std::exp(-1 / (ReleaseSeconds * rate)))),
      delayed_(static_cast<std::size_t>(lookahead_ * channels)),
      minimaGain_(static_cast<std::size_t>(window_)),
      minimaFrame_(static_cast<std::size_t>(window_)),
      recent_(static_cast<std::size_t>(window_), 1), recentSum_(window_), framesAtOne_(window_) {}

// The smallest gain any frame of the window needs. The frame that left the window goes first,
// so that the ring never holds more than the window.
float Limiter::HeldGain(float needed) {
    if (minimaCount_ > 0 && frame_ - minimaFrame_[static_cast<std::size_t>(minimaFirst_)] >=
                                static_cast<std::uint32_t>(window_)) {
        minimaFirst_ = (minimaFirst_ + 1) % window_;
        --minimaCount_;
    }
    const auto last = [&] {
        return static_cast<std::size_t>((minimaFirst_ + minimaCount_ - 1) % window_);
    };
    while (minimaCount_ > 0 && minimaGain_[last()] >= needed)
        --minimaCount_;
    ++minimaCount_;
    minimaGain_[last()] = needed;
    minimaFrame_[last()] = frame_++;
    return minimaGain_[static_cast<std::size_t>(minimaFirst_)];
}

// The envelope's average over the window: the gain falls along a straight line during the
// lookahead, so it is down to what a peak needs when the peak comes out of the delay.
float Limiter::SmoothedGain(float envelope) {
    auto& oldest = recent_[static_cast<std::size_t>(recentPosition_)];
    recentSum_ += envelope - oldest;
    oldest = envelope;
    recentPosition_ = (recentPosition_ + 1) % window_;
    framesAtOne_ = envelope == 1 ? framesAtOne_ + 1 : 0;
    if (framesAtOne_ >= window_) {
        recentSum_ = window_; // no rounding left behind by the sums
        return 1;
    }
    return static_cast<float>(recentSum_ / window_);
}

void Limiter::Process(const float* in, Sint16* out, int frames) {
    const float ceiling = Threshold * FullScale;
    for (int frame = 0; frame < frames; ++frame, in += channels_, out += channels_) {
        float peak = 0;
        for (int c = 0; c < channels_; ++c)
            peak = std::max(peak, std::abs(in[c]));
        const float held = HeldGain(peak > ceiling ? ceiling / peak : 1.0f);
        const float released = envelope_ + (1 - envelope_) * release_;
        envelope_ = std::min(held, 1 - released < NearlyOne ? 1.0f : released);
        const float gain = SmoothedGain(envelope_);

        float* delayed = delayed_.data() + delayPosition_ * channels_;
        for (int c = 0; c < channels_; ++c) {
            const float sample = std::clamp(delayed[c] * gain, -FullScale, FullScale - 1);
            out[c] = static_cast<Sint16>(std::lrint(sample));
            delayed[c] = in[c];
        }
        delayPosition_ = (delayPosition_ + 1) % lookahead_;
    }
}

} // namespace engine
