/*
 * Builds a complete WAV file in memory, a 44-byte header followed by the samples, and writes it in
 * one go.
 */
#include "Wav.h"

#include "Dsp.h"

#include <cmath>
#include <cstdint>
#include <fstream>

namespace audio {

namespace {

// Appends the lowest bytes of value, least significant first, as WAV needs on any host: 44 in two
// bytes gives 0x2c, 0x00.
void Put(std::vector<char>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>(value >> (8 * i) & 0xff));
}

void PutTag(std::vector<char>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

} // namespace

bool WriteWav(const std::string& path, const SoundData& sound) {
    const auto dataBytes = static_cast<std::uint32_t>(sound.samples.size() * 2);
    const auto channels = static_cast<std::uint32_t>(sound.channels);
    std::vector<char> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field, 8 bytes of the 44-byte header.
    Put(out, 36 + dataBytes, 4);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put(out, 16, 4);
    Put(out, 1, 2); // PCM
    Put(out, channels, 2);
    Put(out, SampleRate, 4);
    Put(out, SampleRate * channels * 2, 4);
    Put(out, channels * 2, 2);
    Put(out, 16, 2);
    PutTag(out, "data");
    Put(out, dataBytes, 4);
    for (const float sample : sound.samples) {
        // Clamped first, because a value beyond the 16-bit range would wrap round to the other
        // sign.
        const float clamped = sample > 1.0f ? 1.0f : (sample < -1.0f ? -1.0f : sample);
        // Scaling by 32767 keeps both ends symmetric: 1 gives 32767 and -1 gives -32767.
        const auto value = static_cast<std::int16_t>(std::lround(clamped * 32767.0f));
        Put(out, static_cast<std::uint16_t>(value), 2);
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(out.data(), static_cast<std::streamsize>(out.size()));
    return static_cast<bool>(file);
}

} // namespace audio
