// Sounds over SDL2_mixer. Each sound handle is its own voice (mixer channel), so two handles
// of one file sound together. Whether a sound is playing is kept by the engine's clock (a
// sound played once plays for its length, a looped one until stopped), so the state is the
// same with or without an audio device.
#pragma once

#include <SDL_mixer.h>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

struct Sound {
    int handle;
    std::string file;
    int channel;
    Mix_Chunk* chunk; // nullptr without an audio device
    double length;    // seconds
    bool started = false;
    bool looping = false;
    float volume = 1;
    int starts = 0;
    double startTime = 0;
};

class Audio {
  public:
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
    Mix_Chunk* Chunk(const std::string& path);

    bool device_ = false;
    std::unordered_map<int, Sound> sounds_;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;
};

} // namespace engine
