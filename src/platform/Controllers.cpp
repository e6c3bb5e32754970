/*
 * Keeps the list of open SDL controllers and tells every window when one goes. On the desktop,
 * device events open and close controllers, and counting and rumbling work from that list.
 * Headless, plugging and unplugging edit a list of numbers in the simulated desktop instead, but
 * removal is posted the same way.
 */
#include "platform/Controllers.h"

#include "platform/HeadlessState.h"
#include "platform/MessageQueue.h"
#include "platform/PadButtons.h"
#include "platform/Platform.h"
#include "platform/WindowList.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <vector>

// The pad numbers stand in for SDL's own, so the build stops if the two ever differ.
static_assert(pad::A == SDL_CONTROLLER_BUTTON_A && pad::Back == SDL_CONTROLLER_BUTTON_BACK &&
              pad::Start == SDL_CONTROLLER_BUTTON_START &&
              pad::RightShoulder == SDL_CONTROLLER_BUTTON_RIGHTSHOULDER &&
              pad::Up == SDL_CONTROLLER_BUTTON_DPAD_UP &&
              pad::Right == SDL_CONTROLLER_BUTTON_DPAD_RIGHT &&
              pad::ButtonCount == SDL_CONTROLLER_BUTTON_MISC1);
static_assert(pad::StickX == SDL_CONTROLLER_AXIS_LEFTX && pad::StickY == SDL_CONTROLLER_AXIS_LEFTY);

namespace platform {

namespace {

// Each pointer appears once and stands for one SDL open, which CloseController gives back.
std::vector<SDL_GameController*>& Opened() {
    static std::vector<SDL_GameController*> opened;
    return opened;
}

// One message per window, so with no windows nothing is posted.
void PostRemoved(int number) {
    for (const auto& window : windows::All()) {
        queue::Post({window.handle, MessageKind::ControllerRemoved, number});
    }
}

} // namespace

namespace sdl {

void StartControllers() {
    static bool started = false;
    if (!started) {
        started = true;
        SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

void OpenController(int deviceIndex) {
    if (SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex)) {
        // SDL hands out the same controller again when it is already open.
        auto& opened = Opened();
        if (std::find(opened.begin(), opened.end(), controller) == opened.end()) {
            opened.push_back(controller);
        } else {
            // SDL counts the opens of a controller. Giving the extra one back leaves a single
            // count, so one close later really closes it.
            SDL_GameControllerClose(controller);
        }
    }
}

// Removal is told by instance id, not by the device index used for opening, so the list is
// searched by id. An id that was never opened posts nothing.
void CloseController(int instanceId) {
    auto& opened = Opened();
    const auto found = std::find_if(opened.begin(), opened.end(), [instanceId](auto* controller) {
        return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller)) == instanceId;
    });
    if (found == opened.end()) {
        return;
    }
    SDL_GameControllerClose(*found);
    opened.erase(found);
    PostRemoved(instanceId);
}

} // namespace sdl

int ControllerCount() {
    if (IsHeadless()) {
        return static_cast<int>(headless::Simulated().controllers.size());
    }
    return static_cast<int>(Opened().size());
}

void RumbleControllers(float strength, std::uint32_t milliseconds) {
    if (IsHeadless()) {
        if (!headless::Simulated().controllers.empty()) {
            // Counts calls, not controllers: one rumble with two plugged in adds 1.
            ++headless::Simulated().rumbles;
        }
        return;
    }
    // Clamping first keeps the value within 16 bits; strength 0.5 gives 32767.5, rounded to 32768.
    const auto motor = static_cast<Uint16>(std::lround(std::clamp(strength, 0.0f, 1.0f) * 0xFFFF));
    for (SDL_GameController* controller : Opened()) {
        SDL_GameControllerRumble(controller, motor, motor, milliseconds); // -1 without motors
    }
}

namespace test {

void PlugController(int number) {
    auto& plugged = headless::Simulated().controllers;
    // Plugging in the same number twice keeps one entry, so one unplug removes it.
    if (std::find(plugged.begin(), plugged.end(), number) == plugged.end()) {
        plugged.push_back(number);
    }
}

void UnplugController(int number) {
    auto& plugged = headless::Simulated().controllers;
    const auto found = std::find(plugged.begin(), plugged.end(), number);
    if (found != plugged.end()) {
        plugged.erase(found);
        PostRemoved(number);
    }
}

std::vector<int> Controllers() {
    return headless::Simulated().controllers;
}

int RumbleCount() {
    return headless::Simulated().rumbles;
}

} // namespace test

} // namespace platform
