// Desktop backend: the game controllers SDL has opened for us.
#pragma once

namespace platform::sdl {

// Starts SDL's game-controller layer once, after video; without it the game has no controllers.
void StartControllers();
void OpenController(int deviceIndex); // SDL_CONTROLLERDEVICEADDED
void CloseController(int instanceId); // SDL_CONTROLLERDEVICEREMOVED

} // namespace platform::sdl
