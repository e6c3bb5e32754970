// A whole recording played on the headless game at full speed: the score server's check.
#pragma once

#include "scene/RecordingPlayer.h"

#include <cstdint>
#include <optional>
#include <span>

// Plays a recording on the headless game from a fresh state, at full speed. nullopt when the
// bytes are not a readable recording of this game version and these levels.
std::optional<ReplayOutcome> ReplayRecording(std::span<const std::uint8_t> file);
