/*
 * Mixes a voice in pieces of at most 2048 samples: the derived class fills the 16-bit buffer
 * through Read, and each sample is scaled by the volume and added to what the bus already holds.
 */
#include "engine/Voice.h"

#include <algorithm>

namespace engine {
namespace {

constexpr std::size_t BufferSamples = 2048;

} // namespace

Voice::Voice() : buffer_(BufferSamples) {}

void Voice::Start(bool loop) {
    looping_ = loop;
    playing_ = Rewind();
}

void Voice::MixInto(float* bus, int samples) {
    const float gain = static_cast<float>(volume_) / SDL_MIX_MAXVOLUME;
    for (int done = 0; playing_ && done < samples;) {
        const int wanted = std::min(samples - done, static_cast<int>(buffer_.size()));
        const int bytes = wanted * static_cast<int>(sizeof(Sint16));
        const int got = Read(reinterpret_cast<Uint8*>(buffer_.data()), bytes);
        const int gotSamples = std::max(got, 0) / static_cast<int>(sizeof(Sint16));
        for (int i = 0; i < gotSamples; ++i)
            bus[done + i] += gain * buffer_[static_cast<std::size_t>(i)];
        // A short read ends the voice, but only after the samples that did arrive were added; a
        // negative result counts as none.
        if (got < bytes)
            playing_ = false;
        done += wanted;
    }
}

} // namespace engine
