// One voice of the engine's mixer: a sound that plays on its own, from its first sample, once
// or looped, at its own volume, in the sound device's format. Not locked: the mixer keeps the
// sound thread and the game apart.
#pragma once

#include <SDL_audio.h>
#include <vector>

namespace engine {

class Voice {
  public:
    struct Output {
        SDL_AudioFormat format;
        int channels;
        int rate;
    };

    virtual ~Voice() = default;
    Voice(const Voice&) = delete;
    Voice& operator=(const Voice&) = delete;

    // From the first sample; looped, it starts again after the last one.
    void Start(bool loop);
    void Stop() { playing_ = false; }
    bool Playing() const { return playing_; }
    void SetVolume(int volume) { volume_ = volume; } // 0 ... SDL_MIX_MAXVOLUME

    // Adds the next bytes of the sound to out. Played once, it stops after its last sample.
    void MixInto(Uint8* out, int bytes);

  protected:
    explicit Voice(SDL_AudioFormat format) : format_(format) {}
    bool Looping() const { return looping_; }
    // Back to the first sample; false when that fails.
    virtual bool Rewind() = 0;
    // The next samples, up to bytes of them: fewer only once a sound played once has ended.
    virtual int Read(Uint8* into, int bytes) = 0;

  private:
    SDL_AudioFormat format_;
    bool playing_ = false;
    bool looping_ = false;
    int volume_ = SDL_MIX_MAXVOLUME;
    std::vector<Uint8> buffer_;
};

} // namespace engine
