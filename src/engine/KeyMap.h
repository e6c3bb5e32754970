// SDL's keyboard scancodes as the DirectInput key codes the game speaks.
#pragma once

#include <SDL_scancode.h>

namespace engine {

// 0 for keys the game has no code for.
int DirectInputCode(SDL_Scancode scancode);

} // namespace engine
