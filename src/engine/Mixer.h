// The engine's mixer: every voice summed on a bus of full precision, and the sum through the
// limiter into the device's 16-bit samples. Not locked: Audio keeps the sound thread and the game
// apart. Nothing is allocated while it mixes.
#pragma once

#include "engine/Limiter.h"
#include "engine/Voice.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Mixer {
  public:
    Mixer(int channels, int rate);

    // The voice of a sound handle; the one it already has when it has one.
    Voice* Add(int handle, std::unique_ptr<Voice> voice);
    // The next samples for the device: interleaved, a whole number of frames.
    void Mix(Sint16* out, int samples);
    // How late the mix comes out (the limiter's lookahead).
    int DelayFrames() const { return limiter_.LookaheadFrames(); }

  private:
    static constexpr int BusFrames = 1024;

    int channels_;
    std::vector<float> bus_;
    Limiter limiter_;
    std::unordered_map<int, std::unique_ptr<Voice>> voices_;
};

} // namespace engine
