/*
 * Converts a WAV file once into a block of samples in the output format, then copies that block
 * out on request. Voices share the block but each keeps its own position_, so they play
 * independently.
 */
#include "engine/SampleVoice.h"

#include "engine/WavInfo.h"

#include <algorithm>
#include <cstring>

namespace engine {

SampleVoice::Samples SampleVoice::Load(const std::string& path, const Output& output) {
    SDL_AudioSpec source{};
    Uint8* wav = nullptr;
    Uint32 length = 0;
    if (!ReadWavLayout(path) || !SDL_LoadWAV(path.c_str(), &source, &wav, &length))
        return nullptr;
    SDL_AudioCVT convert{};
    if (length == 0 || !PlayableWavShape(source.freq, source.channels) ||
        SDL_BuildAudioCVT(&convert, source.format, source.channels, source.freq,
                          Voice::SampleFormat, static_cast<Uint8>(output.channels),
                          output.rate) < 0) {
        SDL_FreeWAV(wav);
        return nullptr;
    }
    // SDL converts in place, so the buffer needs room for the largest step: 1000 bytes with a
    // len_mult of 2 take 2000.
    auto samples = std::make_shared<std::vector<Uint8>>(static_cast<std::size_t>(length) *
                                                        static_cast<std::size_t>(convert.len_mult));
    std::memcpy(samples->data(), wav, length);
    SDL_FreeWAV(wav);
    convert.buf = samples->data();
    convert.len = static_cast<int>(length);
    if (SDL_ConvertAudio(&convert) != 0)
        return nullptr;
    // Cut to the converted length, or Read would play leftover bytes.
    samples->resize(static_cast<std::size_t>(convert.len_cvt));
    samples->shrink_to_fit();
    return samples;
}

bool SampleVoice::Rewind() {
    position_ = 0;
    return true;
}

int SampleVoice::Read(Uint8* into, int bytes) {
    const std::vector<Uint8>& samples = *samples_;
    auto done = std::size_t{0};
    const auto wanted = static_cast<std::size_t>(bytes);
    while (done < wanted) {
        // With 100 bytes, position_ at 80 and 50 wanted, a looping voice copies 20, wraps and
        // copies 30; otherwise 20 are returned. The empty test prevents an endless loop.
        if (position_ == samples.size()) {
            if (!Looping() || samples.empty())
                break;
            position_ = 0;
        }
        const std::size_t piece = std::min(wanted - done, samples.size() - position_);
        std::memcpy(into + done, samples.data() + position_, piece);
        position_ += piece;
        done += piece;
    }
    return static_cast<int>(done);
}

} // namespace engine
