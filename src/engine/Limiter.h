// The limiter on the mix bus: keeps the sum of the voices inside full scale without clipping.
// It looks a couple of milliseconds ahead, so that the gain glides down before a peak arrives
// instead of cutting into it, and glides back over some tens of milliseconds once it has passed.
// Where the sum stays below the threshold the gain is exactly 1 and the samples pass as they
// are, a couple of milliseconds late. Its buffers are made with it: nothing is allocated while
// it runs.
#pragma once

#include <SDL_stdinc.h>
#include <cstdint>
#include <vector>

namespace engine {

class Limiter {
  public:
    static constexpr float Threshold = 0.94f; // of full scale, above every single sound's peaks
    static constexpr double LookaheadSeconds = 0.002;
    static constexpr double ReleaseSeconds = 0.05; // time constant of the gain's return

    Limiter(int channels, int rate);

    // Frames of interleaved samples (full scale 32768) out as 16-bit samples, LookaheadFrames()
    // late.
    void Process(const float* in, Sint16* out, int frames);
    int LookaheadFrames() const { return lookahead_; }

  private:
    float HeldGain(float needed);
    float SmoothedGain(float envelope);

    int channels_;
    int lookahead_;
    int window_; // lookahead_ + 1 frames: the gains one frame's output depends on
    float release_;
    std::vector<float> delayed_;
    int delayPosition_ = 0;
    // The smallest gain needed over the window: the frames whose gain no later frame undercuts,
    // in a ring, oldest first.
    std::vector<float> minimaGain_;
    std::vector<std::uint32_t> minimaFrame_;
    int minimaFirst_ = 0;
    int minimaCount_ = 0;
    std::uint32_t frame_ = 0;
    float envelope_ = 1;
    // The envelope over the window, and its sum.
    std::vector<float> recent_;
    int recentPosition_ = 0;
    double recentSum_;
    int framesAtOne_;
};

} // namespace engine
