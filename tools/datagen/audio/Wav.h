#pragma once

#include <string>
#include <vector>

namespace audio {

// Samples in -1 ... 1, channels interleaved.
struct SoundData {
    int channels = 1;
    std::vector<float> samples;
};

// 16-bit PCM at the game's sample rate.
bool WriteWav(const std::string& path, const SoundData& sound);

} // namespace audio
