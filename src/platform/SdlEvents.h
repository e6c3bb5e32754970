// Desktop backend: SDL video, started on first need, and the SDL event queue turned into our
// messages. Keys, the mouse and the controllers' buttons and sticks are read by the engine through
// its own event watch; here they are only removed from the queue (but for the hot keys), and
// controllers are opened and closed as they come and go.
#pragma once

namespace platform::sdl {

// Starts SDL video on first need; where the player could not see the game, ends the program
// with the reason on one line of standard error.
void EnsureVideo();
void TranslatePendingEvents();
// Blocks until the next event and translates it; false when the event queue failed.
bool WaitAndTranslateEvent();

} // namespace platform::sdl
