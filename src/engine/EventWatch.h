// Keyboard, mouse and window events of the game window, seen as SDL queues them. The
// platform layer owns the queue; the engine only watches it.
#pragma once

namespace engine {

void StartWatchingEvents();
void StopWatchingEvents();
// A key went down, from the keyboard or injected: Escape ends the phase loop while enabled.
void KeyPressed(int code);

} // namespace engine
