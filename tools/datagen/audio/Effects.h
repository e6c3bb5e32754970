// The game's sound effects, each a short mono sound.
#pragma once

#include "Wav.h"

#include <string>
#include <vector>

namespace audio {

struct NamedSound {
    std::string name; // as the game opens it
    SoundData sound;
};

std::vector<NamedSound> MakeEffects();

} // namespace audio
