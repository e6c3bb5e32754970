#include "Sounds.h"

#include "Effects.h"
#include "Music.h"

bool WriteSounds(const std::string& soundDir) {
    const auto write = [&](const std::string& name, const audio::SoundData& sound) {
        return audio::WriteWav(soundDir + "/" + name, sound);
    };
    bool ok = write("musmenu.wav", audio::MakeMenuMusic());
    ok = write("musgame.wav", audio::MakeGameMusic()) && ok;
    for (const auto& effect : audio::MakeEffects())
        ok = write(effect.fileName, effect.sound) && ok;
    return ok;
}
