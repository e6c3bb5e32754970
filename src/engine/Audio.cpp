#include "engine/Audio.h"

#include "engine/WavInfo.h"
#include "platform/Platform.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr int SampleRate = 44100;
constexpr int BufferSamples = 2048;

} // namespace

void Audio::Open(bool useDevice) {
    Close();
    sounds_.clear();
    if (!useDevice)
        return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return;
    if (Mix_OpenAudio(SampleRate, AUDIO_S16SYS, 2, BufferSamples) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    device_ = true;
}

void Audio::Close() {
    if (device_) {
        Mix_HaltChannel(-1);
        for (auto& [path, chunk] : chunks_)
            Mix_FreeChunk(chunk);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        device_ = false;
    }
    chunks_.clear();
    for (auto& [handle, sound] : sounds_) {
        sound.chunk = nullptr;
        sound.started = false;
    }
}

Mix_Chunk* Audio::Chunk(const std::string& path) {
    auto found = chunks_.find(path);
    if (found == chunks_.end())
        found = chunks_.emplace(path, Mix_LoadWAV(path.c_str())).first;
    return found->second;
}

bool Audio::Create(int handle, const std::string& file) {
    const std::string path = platform::ResolvePath(file);
    const auto length = WavDuration(path);
    if (!length)
        return false;
    Mix_Chunk* chunk = nullptr;
    const int channel = static_cast<int>(sounds_.size());
    if (device_) {
        chunk = Chunk(path);
        if (!chunk)
            return false;
        if (Mix_AllocateChannels(-1) <= channel)
            Mix_AllocateChannels(std::max(16, 2 * (channel + 1)));
    }
    sounds_.emplace(handle, Sound{handle, file, channel, chunk, *length});
    return true;
}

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
    if (restart)
        sound.volume = 1;
    if (sound.chunk) {
        Mix_Volume(sound.channel, static_cast<int>(std::lround(sound.volume * MIX_MAX_VOLUME)));
        Mix_PlayChannel(sound.channel, sound.chunk, loop ? -1 : 0);
    }
}

void Audio::Stop(int handle) {
    auto found = sounds_.find(handle);
    if (found == sounds_.end())
        return;
    found->second.started = false;
    if (found->second.chunk)
        Mix_HaltChannel(found->second.channel);
}

void Audio::SetVolume(int handle, float volume) {
    auto found = sounds_.find(handle);
    if (found == sounds_.end())
        return;
    Sound& sound = found->second;
    sound.volume = std::clamp(volume, 0.0f, 1.0f);
    if (sound.chunk)
        Mix_Volume(sound.channel, static_cast<int>(std::lround(sound.volume * MIX_MAX_VOLUME)));
}

} // namespace engine
