/*
 * Translates the controller's state into key codes for one frame. ReadPad empties PadKeys and
 * fills it according to the screen that is up, and TakePadKey then hands each code out once.
 * Repeats lasts from frame to frame and remembers how long each direction has been held; its entry
 * n belongs to Directions[n].
 */
#include "menus/PadKeys.h"

#include "engine/dll3impact.h"
#include "platform/KeyCodes.h"
#include "platform/PadButtons.h"
#include "records/RecordInputMenu.h"
#include "records/WorldTable.h"
#include "state/FrameClock.h"
#include "state/ReplayState.h"
#include "state/ScreenState.h"

#include <array>
#include <bitset>
#include <cmath>

namespace {

std::bitset<256> PadKeys;

struct TDirection {
    int Button, Key;
    float StickX, StickY; // the stick's way to point there
};

constexpr std::array<TDirection, 4> Directions{{{pad::Up, key::Up, 0, -1},
                                                {pad::Down, key::Down, 0, 1},
                                                {pad::Left, key::Left, -1, 0},
                                                {pad::Right, key::Right, 1, 0}}};
std::array<TPadRepeat, 4> Repeats;

// Across must be strictly smaller, so at most one direction holds: a stick at (0.8, 0.3) points
// right, while an exact diagonal such as (0.7, 0.7) points nowhere.
bool StickPoints(const TDirection& direction, TVec2 stick) {
    const float along = stick.x * direction.StickX + stick.y * direction.StickY;
    const float across =
        std::fabs(stick.x * direction.StickY) + std::fabs(stick.y * direction.StickX);
    return along >= PadStickPoints && along > across;
}

void PressFor(int button, int code) {
    if (iPadButtonClick(button) != 0) {
        PadKeys.set(static_cast<std::size_t>(code));
    }
}

} // namespace

void TPadRepeat::Spend() {
    Spent = true;
}

bool TPadRepeat::Step(bool held, long double seconds) {
    if (!held) {
        HeldFor = -1;
        Spent = false;
        return false;
    }
    if (Spent) {
        return false;
    }
    if (HeldFor < 0) {
        HeldFor = 0;
        return true;
    }
    // Counts the repeats due after a given time: none below 0.5 s, 3 at 0.6 s. Step compares the
    // count before and after the frame, so a long frame from 0.45 to 0.6 s still gives one press,
    // not three.
    const auto presses = [](long double heldFor) {
        return heldFor < PadRepeatDelay
                   ? 0.0L
                   : 1 + std::floor((heldFor - PadRepeatDelay) / PadRepeatInterval);
    };
    const long double before = presses(HeldFor);
    HeldFor += seconds;
    return presses(HeldFor) > before;
}

void ReadPad() {
    PadKeys.reset();
    const bool inPlay = Screen.AppState == StatePlay || Screen.AppState == StatePaused;
    const TVec2 stick = iPadStick();
    const long double seconds = FrameStep() * 0.013L;
    for (std::size_t n = 0; n < Directions.size(); ++n) {
        const TDirection& direction = Directions[n];
        const bool held = iPadButtonDown(direction.Button) != 0 || StickPoints(direction, stick);
        if (inPlay) {
            // Step is not called in play, so the mark stays until a frame outside play finds the
            // direction let go.
            if (held) {
                Repeats[n].Spend();
            }
            continue;
        }
        // A tap shorter than a frame is a press too.
        const bool tapped = iPadButtonClick(direction.Button) != 0;
        // Step comes first because || skips its right side: with tapped in front, a tap would keep
        // Step from noting that the direction is held.
        if (Repeats[n].Step(held, seconds) || tapped) {
            PadKeys.set(static_cast<std::size_t>(direction.Key));
        }
    }
    if (inPlay) {
        PressFor(pad::Start, key::Pause);
        PressFor(pad::Back, key::Escape);
        return;
    }
    PressFor(pad::A, key::Enter);
    PressFor(pad::B, key::Escape);
    PressFor(pad::Back, key::Escape);
    // Only where text is typed: waiting for a boss key, Backspace would become it.
    if (Screen.AppState == StateOptionsCountry || IsNameEntryState(Screen.AppState)) {
        PressFor(pad::X, key::Backspace);
    }
    if (Screen.AppState == StateScoreTable) {
        PressFor(pad::X, WatchKey);
        PressFor(pad::Y, WorldSideKey);
    }
}

void ResetPadKeys() {
    PadKeys.reset();
    Repeats = {};
}

bool TakePadKey(int code) {
    // The range is checked first, since test throws for a position past the end.
    if (code < 0 || code >= static_cast<int>(PadKeys.size()) ||
        !PadKeys.test(static_cast<std::size_t>(code))) {
        return false;
    }
    // Taken out at once, so with B pressed only the first route asking for Escape gets it.
    PadKeys.reset(static_cast<std::size_t>(code));
    return true;
}
