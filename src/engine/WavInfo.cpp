/*
 * Walks the chunks of a WAV file from the front, takes the shape of the samples from the format
 * chunk and stops at the first data chunk without reading its samples. The format chunk has to
 * come first, because the length in seconds and the frame size are worked out from it. A sample
 * encoding outside the supported ones still gives a layout, with format 0; a broken structure
 * gives nothing.
 */
#include "engine/WavInfo.h"

#include <cstring>
#include <fstream>

namespace engine {
namespace {

constexpr int PcmTag = 1;
constexpr int FloatTag = 3;

std::uint32_t LittleEndian32(const unsigned char* p) {
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
           std::uint32_t{p[3]} << 24;
}

int LittleEndian16(const unsigned char* p) {
    return p[0] | p[1] << 8;
}

SDL_AudioFormat SampleFormat(int tag, int bits) {
    if (tag == PcmTag && bits == 8)
        return AUDIO_U8;
    if (tag == PcmTag && bits == 16)
        return AUDIO_S16LSB;
    if (tag == PcmTag && bits == 32)
        return AUDIO_S32LSB;
    if (tag == FloatTag && bits == 32)
        return AUDIO_F32LSB;
    return 0;
}

} // namespace

// Every chunk up to the samples must lie inside the file: sound loaders take a chunk's size on
// trust and set aside that much memory before they read it.
std::optional<WavLayout> ReadWavLayout(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    // Opened at its end, the stream stands at the file's size. If opening failed, the first read
    // below fails too and ends the call.
    const std::streamoff fileSize = in.tellg();
    in.seekg(0);
    unsigned char riff[12];
    if (!in.read(reinterpret_cast<char*>(riff), sizeof riff) || std::memcmp(riff, "RIFF", 4) ||
        std::memcmp(riff + 8, "WAVE", 4))
        return std::nullopt;
    WavLayout layout{};
    std::uint32_t bytesPerSecond = 0;
    std::uint32_t frameBytes = 0;
    unsigned char chunk[8];
    while (in.read(reinterpret_cast<char*>(chunk), sizeof chunk)) {
        const std::uint32_t size = LittleEndian32(chunk + 4);
        // The position is now just past the chunk's 8-byte header, so the difference is what the
        // file still holds for its body.
        if (size > fileSize - in.tellg())
            return std::nullopt;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            unsigned char format[16];
            if (size < sizeof format || !in.read(reinterpret_cast<char*>(format), sizeof format))
                return std::nullopt;
            layout.channels = LittleEndian16(format + 2);
            layout.rate = static_cast<int>(LittleEndian32(format + 4));
            bytesPerSecond = LittleEndian32(format + 8);
            frameBytes = static_cast<std::uint32_t>(LittleEndian16(format + 12));
            layout.format = SampleFormat(LittleEndian16(format), LittleEndian16(format + 14));
            // Skips the rest of a longer format chunk and the pad byte that follows an odd size: 2
            // bytes for a size of 18.
            in.seekg(size - sizeof format + (size & 1), std::ios::cur);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // Zeros here mean no format chunk came before, or a useless one; both values are
            // divisors below.
            if (bytesPerSecond == 0 || frameBytes == 0 ||
                !PlayableWavShape(layout.rate, layout.channels))
                return std::nullopt;
            layout.seconds = static_cast<double>(size) / bytesPerSecond;
            layout.dataOffset = static_cast<std::uint32_t>(in.tellg());
            // Drops an incomplete last frame: with 4-byte frames, 1003 bytes become 1000.
            layout.dataBytes = size - size % frameBytes;
            return layout;
        } else {
            in.seekg(size + (size & 1), std::ios::cur);
        }
    }
    return std::nullopt;
}

} // namespace engine
