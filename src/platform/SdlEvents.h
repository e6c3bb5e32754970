// Desktop backend: SDL video, started on first need, and the SDL event queue turned into our
// messages. Keys and the mouse are read by the engine through its own event watch; here they
// are only removed from the queue (but for the hot keys).
#pragma once

namespace platform::sdl {

bool EnsureVideo();
void TranslatePendingEvents();
// Blocks until the next event and translates it; false when the event queue failed.
bool WaitAndTranslateEvent();

} // namespace platform::sdl
