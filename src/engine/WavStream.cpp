/*
 * Plays a WAV file through an SDL audio stream: Read asks for converted bytes and has ReadMore put
 * in pieces of the file until enough are ready. read_ counts the source bytes taken since the
 * start of the samples and decides where the last piece ends and when a loop wraps, so it has to
 * change together with the file position.
 */
#include "engine/WavStream.h"

#include <algorithm>

namespace engine {
namespace {

constexpr std::uint32_t FramesPerRead = 4096;

} // namespace

std::unique_ptr<WavStream> WavStream::Open(const std::string& path, const WavLayout& layout,
                                           const Output& output) {
    if (layout.format == 0 || layout.dataBytes == 0)
        return nullptr;
    SDL_AudioStream* converter =
        SDL_NewAudioStream(layout.format, static_cast<Uint8>(layout.channels), layout.rate,
                           SampleFormat, static_cast<Uint8>(output.channels), output.rate);
    if (!converter)
        return nullptr;
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) {
        SDL_FreeAudioStream(converter);
        return nullptr;
    }
    return std::unique_ptr<WavStream>(new WavStream(file, converter, layout));
}

// The buffer holds 4096 whole frames: for 16-bit stereo, 4096 * 16 / 8 * 2 = 16384 bytes.
WavStream::WavStream(SDL_RWops* file, SDL_AudioStream* converter, const WavLayout& layout)
    : file_(file), converter_(converter), layout_(layout),
      fileBuffer_(FramesPerRead * SDL_AUDIO_BITSIZE(layout.format) / 8 *
                  static_cast<std::uint32_t>(layout.channels)) {}

WavStream::~WavStream() {
    SDL_FreeAudioStream(converter_);
    SDL_RWclose(file_);
}

bool WavStream::Rewind() {
    // Converted samples left from an earlier play would otherwise be heard before the first one.
    SDL_AudioStreamClear(converter_);
    read_ = 0;
    return SDL_RWseek(file_, layout_.dataOffset, RW_SEEK_SET) >= 0;
}

int WavStream::Read(Uint8* into, int bytes) {
    while (SDL_AudioStreamAvailable(converter_) < bytes && ReadMore()) {
    }
    return std::max(SDL_AudioStreamGet(converter_, into, bytes), 0);
}

// Puts the next piece of the file into the converter; false once a sound played once has
// nothing more (or the file cannot be read).
bool WavStream::ReadMore() {
    // The converter is neither flushed nor cleared here, so the end of the sound runs into its
    // start without a gap.
    if (read_ == layout_.dataBytes && Looping()) {
        read_ = 0;
        SDL_RWseek(file_, layout_.dataOffset, RW_SEEK_SET);
    }
    const auto piece = static_cast<std::uint32_t>(
        std::min<std::size_t>(fileBuffer_.size(), layout_.dataBytes - read_));
    if (piece == 0 || SDL_RWread(file_, fileBuffer_.data(), 1, piece) != piece) {
        // The converter holds back some samples while it resamples; flushing releases them, so
        // Read can still fetch the tail.
        SDL_AudioStreamFlush(converter_);
        return false;
    }
    read_ += piece;
    return SDL_AudioStreamPut(converter_, fileBuffer_.data(), static_cast<int>(piece)) == 0;
}

} // namespace engine
