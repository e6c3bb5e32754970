// The length of a WAV file, read from its header without decoding it.
#pragma once

#include <optional>
#include <string>

namespace engine {

// Seconds of sound, or nothing when the file is not a PCM WAV file.
std::optional<double> WavDuration(const std::string& path);

} // namespace engine
