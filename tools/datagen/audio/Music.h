// The two music loops; each ends where it begins, so the engine can loop it without a click.
#pragma once

#include "Wav.h"

namespace audio {

// Calm: 84 beats a minute, 16 bars in D major, pads, electric piano, soft drums, a bell tune.
SoundData MakeMenuMusic();
// Driving: 132 beats a minute, 24 bars in E minor, four-on-the-floor drums, pumping bass,
// plucked arpeggios and a saw lead.
SoundData MakeGameMusic();

} // namespace audio
