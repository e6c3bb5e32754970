// The last steps of every sound before it is written.
#pragma once

#include "Wav.h"

#include <vector>

namespace audio {

// Short-term loudness every effect is brought to: the RMS of its loudest 50 ms.
inline constexpr double EffectLoudness = 0.2;
// RMS of the music loops: a little under the effects so they cut through.
inline constexpr double MusicLoudness = 0.14;
// No sample goes above this (-1 dBFS).
inline constexpr double PeakCeiling = 0.89;

// Removes DC, brings the effect to EffectLoudness, limits its peaks and fades its end to silence.
SoundData FinishEffect(std::vector<double> mono);

// A seamless stereo loop: DC removed over the whole loop, brought to MusicLoudness, its peaks
// rounded off below PeakCeiling.
SoundData FinishMusic(std::vector<double> left, std::vector<double> right);

} // namespace audio
