// One voice of the engine's mixer: a sound that plays on its own, from its first sample, once
// or looped, at its own volume, as 16-bit samples of the device's channels and rate. Not locked:
// the mixer keeps the sound thread and the game apart.
#pragma once

#include <SDL_audio.h>
#include <vector>

namespace engine {

class Voice {
  public:
    // The samples every voice gives and the device takes.
    static constexpr SDL_AudioFormat SampleFormat = AUDIO_S16SYS;
    struct Output {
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

    // Adds the next samples of the sound to the mix bus (full scale 32768). Played once, it stops
    // after its last sample.
    void MixInto(float* bus, int samples);

  protected:
    Voice();
    bool Looping() const { return looping_; }
    // Back to the first sample; false when that fails.
    virtual bool Rewind() = 0;
    // The next samples, up to bytes of them: fewer only once a sound played once has ended.
    virtual int Read(Uint8* into, int bytes) = 0;

  private:
    bool playing_ = false;
    bool looping_ = false;
    int volume_ = SDL_MIX_MAXVOLUME;
    std::vector<Sint16> buffer_; // made with the voice: the sound thread allocates nothing
};

} // namespace engine
