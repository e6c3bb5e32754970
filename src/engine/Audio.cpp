/*
 * Keeps a table of sounds by handle and, when a device is open, a mixer voice for each. The game's
 * calls update the table first and then the voice, while SDL's thread pulls samples through Mix.
 * The mixer owns the voices and the table only points at them, so Close clears those pointers when
 * the mixer goes. Voices are changed under DeviceLock because both threads reach them.
 */
#include "engine/Audio.h"

#include "engine/WavInfo.h"
#include "engine/WavStream.h"
#include "platform/Platform.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr int SampleRate = 44100;
constexpr double StreamedFromSeconds = 5; // longer sounds play from their files

// Maps 0 ... 1 to SDL's 0 ... 128, so 0.5 becomes 64.
int DeviceVolume(float volume) {
    return static_cast<int>(std::lround(volume * SDL_MIX_MAXVOLUME));
}

// Holds the sound thread off while the game changes a voice.
class DeviceLock {
  public:
    explicit DeviceLock(SDL_AudioDeviceID device) : device_(device) { SDL_LockAudioDevice(device); }
    ~DeviceLock() { SDL_UnlockAudioDevice(device_); }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

  private:
    SDL_AudioDeviceID device_;
};

} // namespace

void Audio::Open(bool useDevice) {
    // Stops the sound thread of an earlier run before its sounds are dropped.
    Close();
    sounds_.clear();
    if (!useDevice || SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return;
    SDL_AudioSpec wanted{};
    wanted.freq = SampleRate;
    wanted.format = Voice::SampleFormat;
    wanted.channels = 2;
    wanted.samples = BufferFrames;
    wanted.callback = Mix;
    wanted.userdata = this;
    SDL_AudioSpec got{};
    // Only the rate and channel count may differ from what was asked. SDL converts the sample
    // format if need be, so Mix can rely on 16-bit samples.
    device_ =
        SDL_OpenAudioDevice(nullptr, 0, &wanted, &got,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (device_ == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    output_ = Voice::Output{got.channels, got.freq};
    mixer_.emplace(got.channels, got.freq);
    // SDL opens a device paused. The mixer must exist before this line, because the callback uses
    // mixer_ without a check.
    SDL_PauseAudioDevice(device_, 0);
}

void Audio::Mix(void* audio, Uint8* out, int bytes) {
    // SDL counts bytes and the mixer counts samples: 8192 bytes are 4096 samples, or 2048 stereo
    // frames.
    static_cast<Audio*>(audio)->mixer_->Mix(reinterpret_cast<Sint16*>(out),
                                            bytes / static_cast<int>(sizeof(Sint16)));
}

void Audio::Close() {
    if (device_ != 0) {
        // Closing the device ends the callbacks, so it has to come before the mixer is destroyed.
        SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        device_ = 0;
    }
    mixer_.reset();
    samples_.clear();
    for (auto& [handle, sound] : sounds_) {
        sound.voice = nullptr;
        sound.started = false;
    }
}

std::unique_ptr<Voice> Audio::MakeVoice(const std::string& path, double seconds) {
    if (seconds > StreamedFromSeconds)
        if (const auto layout = ReadWavLayout(path); layout && layout->format != 0)
            return WavStream::Open(path, *layout, output_);
    // A reference into the cache, so the load below fills the entry and a later handle of the same
    // file reuses it. A failed load leaves the entry empty, and the next request tries again.
    auto& samples = samples_[path];
    if (!samples)
        samples = SampleVoice::Load(path, output_);
    if (!samples)
        return nullptr;
    return std::make_unique<SampleVoice>(samples);
}

bool Audio::Create(int handle, const std::string& file) {
    const std::string path = platform::ResolvePath(file);
    // Read even without a device: an unreadable file then fails the same way, and the length is
    // needed to tell when the sound ends.
    const auto layout = ReadWavLayout(path);
    if (!layout)
        return false;
    Sound sound{handle, file, layout->seconds, nullptr};
    if (device_ != 0) {
        auto voice = MakeVoice(path, layout->seconds);
        if (!voice)
            return false;
        // Taken only after the voice is made, so that reading the file does not hold up the sound
        // thread.
        const DeviceLock lock(device_);
        sound.voice = mixer_->Add(handle, std::move(voice));
    }
    sounds_.emplace(handle, sound);
    return true;
}

// A sound of 2 seconds started at 10 counts as playing until just before 12. Nothing clears
// started when it runs out; the clock alone decides.
bool Audio::IsPlaying(const Sound& sound, double now) const {
    return sound.started && (sound.looping || now - sound.startTime < sound.length);
}

void Audio::Play(int handle, bool loop, bool restart, double now) {
    auto found = sounds_.find(handle);
    if (found == sounds_.end())
        return;
    Sound& sound = found->second;
    if (!restart && IsPlaying(sound, now))
        return;
    sound.started = true;
    sound.looping = loop;
    sound.startTime = now;
    ++sound.starts;
    // Without restart the sound keeps the volume last set for it.
    if (restart)
        sound.volume = 1;
    if (sound.voice) {
        const DeviceLock lock(device_);
        sound.voice->SetVolume(DeviceVolume(sound.volume));
        sound.voice->Start(loop);
    }
}

void Audio::Stop(int handle) {
    auto found = sounds_.find(handle);
    if (found == sounds_.end())
        return;
    Sound& sound = found->second;
    sound.started = false;
    if (sound.voice) {
        const DeviceLock lock(device_);
        sound.voice->Stop();
    }
}

void Audio::SetVolume(int handle, float volume) {
    auto found = sounds_.find(handle);
    if (found == sounds_.end())
        return;
    Sound& sound = found->second;
    // The volume is kept even while the sound is silent, and a later Play without restart uses it.
    sound.volume = std::clamp(volume, 0.0f, 1.0f);
    if (sound.voice) {
        const DeviceLock lock(device_);
        sound.voice->SetVolume(DeviceVolume(sound.volume));
    }
}

} // namespace engine
