/*
 * Synthesises the music loops and the effects and writes each to its own file in one folder.
 */
#include "Sounds.h"

#include "Effects.h"
#include "Music.h"
#include "display/AssetNames.h"

bool WriteSounds(const std::string& soundDir) {
    const auto write = [&](std::string_view name, const audio::SoundData& sound) {
        return audio::WriteWav(soundDir + "/" + std::string(asset::FileNameOf(name)), sound);
    };
    bool ok = write(asset::MenuMusic, audio::MakeMenuMusic());
    // The write stands left of "&& ok" so that one failure does not skip the later files.
    ok = write(asset::GameMusic, audio::MakeGameMusic()) && ok;
    for (const auto& effect : audio::MakeEffects())
        ok = write(effect.name, effect.sound) && ok;
    return ok;
}
