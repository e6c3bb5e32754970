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

// The rates and channel counts the mixer converts from. Outside them the converter would need
// more memory than a sound is worth, or more than there is.
inline constexpr int MinWavRate = 1000;
inline constexpr int MaxWavRate = 384000;
inline constexpr int MaxWavChannels = 8;

inline bool PlayableWavShape(int rate, int channels) {
    return rate >= MinWavRate && rate <= MaxWavRate && channels >= 1 && channels <= MaxWavChannels;
}

// Nothing when the file is not a whole WAV file with samples of a playable rate and channel
// count.
std::optional<WavLayout> ReadWavLayout(const std::string& path);

} // namespace engine
