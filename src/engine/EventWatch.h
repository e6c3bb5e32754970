// Keyboard, mouse and window events of the game window, and the game controllers' buttons and
// sticks, seen as SDL queues them. The platform layer owns the queue and opens the controllers;
// the engine only watches it.
#pragma once

namespace engine {

void StartWatchingEvents();
void StopWatchingEvents();
// A key went down, from the keyboard or injected: Escape ends the phase loop while enabled.
void KeyPressed(int code);

} // namespace engine
