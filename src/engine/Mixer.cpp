/*
 * Sums the voices piece by piece on the bus and limits each piece straight into the output.
 */
#include "engine/Mixer.h"

#include <algorithm>

namespace engine {

Mixer::Mixer(int channels, int rate)
    : channels_(channels), bus_(static_cast<std::size_t>(BusFrames * channels)),
      limiter_(channels, rate) {}

Voice* Mixer::Add(int handle, std::unique_ptr<Voice> voice) {
    return voices_.emplace(handle, std::move(voice)).first->second.get();
}

void Mixer::Mix(Sint16* out, int samples) {
    for (int done = 0; done < samples;) {
        // With 2 channels the bus holds 2048 samples, so 5000 are mixed as 2048, 2048 and 904.
        const int piece = std::min(samples - done, static_cast<int>(bus_.size()));
        std::fill_n(bus_.begin(), piece, 0.0f);
        for (auto& [handle, voice] : voices_)
            voice->MixInto(bus_.data(), piece);
        limiter_.Process(bus_.data(), out + done, piece / channels_);
        done += piece;
    }
}

} // namespace engine
