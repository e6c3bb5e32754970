/*
 * Turns SDL events into calls on the engine's Input. Between StartWatchingEvents and
 * StopWatchingEvents, SDL calls Watch as each event is added to the queue, and Watch does nothing
 * while there is no display. Pointer movement and window events count only for the display's own
 * window; keys and buttons are taken without that test. Key presses pass through KeyPressed, which
 * also serves injected ones, so Escape acts alike for both.
 */
#include "engine/EventWatch.h"

#include "engine/Coordinates.h"
#include "engine/Engine.h"
#include "engine/KeyMap.h"
#include "platform/KeyCodes.h"

#include <SDL.h>

namespace engine {
namespace {

// Other buttons, such as the side ones, give -1, which Input's range check drops.
int Button(Uint8 sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    default:
        return -1;
    }
}

// SDL's axis reaches -32768, so a full push that way comes out just below -1; MovePadStick clamps
// it.
float StickValue(Sint16 value) {
    return static_cast<float>(value) / SDL_JOYSTICK_AXIS_MAX;
}

void WindowEvent(Engine& e, const SDL_WindowEvent& event) {
    switch (event.event) {
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        e.display->RepaintAll();
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        // The releases may go to another window from now on, so keys left down here would stay
        // held. The captured state is kept, so that regaining focus can restore relative mode.
        e.input.ReleaseAll();
        SDL_SetRelativeMouseMode(SDL_FALSE);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        SDL_SetRelativeMouseMode(e.input.Captured() ? SDL_TRUE : SDL_FALSE);
        break;
    default:
        break;
    }
}

int Watch(void*, SDL_Event* event) {
    Engine& e = TheEngine();
    if (!e.display)
        return 0;
    switch (event->type) {
    case SDL_KEYDOWN:
        // Auto-repeat would give a held key a new click again and again.
        if (!event->key.repeat)
            KeyPressed(DirectInputCode(event->key.keysym.scancode));
        break;
    case SDL_KEYUP:
        e.input.ReleaseKey(DirectInputCode(event->key.keysym.scancode));
        break;
    case SDL_MOUSEBUTTONDOWN:
        e.input.PressButton(Button(event->button.button));
        break;
    case SDL_MOUSEBUTTONUP:
        e.input.ReleaseButton(Button(event->button.button));
        break;
    case SDL_MOUSEMOTION:
        if (e.display->Owns(event->motion.windowID)) {
            float x = 0, y = 0;
            if (e.input.Captured()) {
                // The pointer stands still while captured; only its movements count.
                float origin = 0;
                // ToLayoutFraction maps points, not distances, so the mapped zero is subtracted:
                // if 0 maps to -0.10 and xrel to -0.08, the motion is 0.02 of the layout's width.
                e.display->ToLayoutFraction(0, 0, origin, y);
                e.display->ToLayoutFraction(event->motion.xrel, 0, x, y);
                e.input.AddMotion((x - origin) * coords::LayoutWidth);
            } else {
                e.display->ToLayoutFraction(event->motion.x, event->motion.y, x, y);
                e.input.MoveMouse(x, y);
            }
        }
        break;
    case SDL_CONTROLLERBUTTONDOWN:
        e.input.PressPadButton(event->cbutton.which, event->cbutton.button);
        break;
    case SDL_CONTROLLERBUTTONUP:
        e.input.ReleasePadButton(event->cbutton.which, event->cbutton.button);
        break;
    case SDL_CONTROLLERAXISMOTION:
        e.input.MovePadStick(event->caxis.which, event->caxis.axis, StickValue(event->caxis.value));
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        e.input.ForgetPad(event->cdevice.which);
        break;
    case SDL_WINDOWEVENT:
        if (e.display->Owns(event->window.windowID))
            WindowEvent(e, event->window);
        break;
    default:
        break;
    }
    // SDL ignores what an event watch returns.
    return 0;
}

} // namespace

void StartWatchingEvents() {
    SDL_AddEventWatch(Watch, nullptr);
}

void StopWatchingEvents() {
    // SDL finds the watch by function and user data together, so both must match those given at
    // the start.
    SDL_DelEventWatch(Watch, nullptr);
}

void KeyPressed(int code) {
    Engine& e = TheEngine();
    // Zero would pass Input's own range check and be kept as a key.
    if (code <= 0)
        return;
    e.input.PressKey(code);
    if (code == key::Escape && e.escapeExits)
        e.phases.rendering = false;
}

} // namespace engine
