// The real game run headless, from the current folder: no window, no sound device, the
// platform's clock and desktop simulated, every run starting from the state of a fresh process.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

// Runs the game until it ends; the hook runs at the start of every run phase, before the
// game's frame. With a seed, every random draw of the run follows from it.
void RunHeadlessProgram(const std::function<void(long frame)>& onFrame,
                        std::optional<std::uint32_t> seed = std::nullopt);
// Asks the game window to close, as the player does with the window's close button.
void CloseGameWindow();
