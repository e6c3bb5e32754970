// Sounds through our own mixer on an SDL audio device. Each sound handle is its own voice, so
// two handles of one file sound together: a short sound plays from its samples in memory, a
// long one (music) straight from its file. Whether a sound is playing is kept by the engine's
// clock (a sound played once plays for its length, a looped one until stopped), so the state
// is the same with or without an audio device.
#pragma once

#include "engine/Mixer.h"
#include "engine/SampleVoice.h"
#include "engine/Voice.h"

#include <SDL_audio.h>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

namespace engine {

struct Sound {
    int handle;
    std::string file;
    double length; // seconds
    Voice* voice;  // nullptr without an audio device
    bool started = false;
    bool looping = false;
    float volume = 1;
    int starts = 0;
    double startTime = 0;
};

class Audio {
  public:
    // Asked of the device: what the sound thread mixes at once.
    static constexpr int BufferFrames = 2048;

    // Starts an engine run with no sounds. With a device the sounds are heard; without one
    // (headless, or no device could be opened) they only keep their state.
    void Open(bool useDevice);
    // Silences everything and lets the device go; the sounds stay listed, stopped.
    void Close();

    // false when the file cannot be read as a sound.
    bool Create(int handle, const std::string& file);
    // restart: from the start at full volume even while it plays; otherwise only if silent.
    void Play(int handle, bool loop, bool restart, double now);
    void Stop(int handle);
    void SetVolume(int handle, float volume);
    bool IsPlaying(const Sound& sound, double now) const;

    const std::unordered_map<int, Sound>& Sounds() const { return sounds_; }

  private:
    std::unique_ptr<Voice> MakeVoice(const std::string& path, double seconds);
    static void SDLCALL Mix(void* audio, Uint8* out, int bytes);

    SDL_AudioDeviceID device_ = 0;
    Voice::Output output_{};
    std::unordered_map<int, Sound> sounds_;
    std::unordered_map<std::string, SampleVoice::Samples> samples_; // by file
    // The sound thread's while the device plays; the game reaches it under the device's lock.
    std::optional<Mixer> mixer_;
};

} // namespace engine
