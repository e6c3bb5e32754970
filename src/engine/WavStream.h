// A long sound (music) played straight from its WAV file, a piece at a time, so that it never
// lies whole in memory; its samples are converted on the way to the device's format.
#pragma once

#include "engine/Voice.h"
#include "engine/WavInfo.h"

#include <SDL_rwops.h>
#include <memory>
#include <string>

namespace engine {

class WavStream : public Voice {
  public:
    // nullptr when the file cannot be opened or its samples cannot be converted.
    static std::unique_ptr<WavStream> Open(const std::string& path, const WavLayout& layout,
                                           const Output& output);
    ~WavStream() override;

  private:
    WavStream(SDL_RWops* file, SDL_AudioStream* converter, const WavLayout& layout);
    bool Rewind() override;
    int Read(Uint8* into, int bytes) override;
    bool ReadMore();

    SDL_RWops* file_;
    SDL_AudioStream* converter_;
    WavLayout layout_;
    std::uint32_t read_ = 0; // bytes of samples read since the start
    std::vector<Uint8> fileBuffer_;
};

} // namespace engine
