// The layout of a WAV file, read from its header without decoding it.
#pragma once

#include <SDL_audio.h>
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

struct WavLayout {
    double seconds;
    std::uint32_t dataOffset; // where the samples start in the file
    std::uint32_t dataBytes;  // whole sample frames only
    // 0 unless the samples are PCM of 8, 16 or 32 bits or 32-bit floats.
    SDL_AudioFormat format;
    int channels;
    int rate;
};

// Nothing when the file is not a WAV file with samples.
std::optional<WavLayout> ReadWavLayout(const std::string& path);

} // namespace engine
