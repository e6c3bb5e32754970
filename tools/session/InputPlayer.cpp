/*
 * Feeds scripted keyboard, mouse and controller input to the engine. Presses take effect at once,
 * while taps and clicks also queue a release that the next StartFrame carries out. StartFrame
 * therefore has to run once per frame, before that frame's new input. Controller calls return
 * false, and do nothing, when the controller is not plugged in.
 */
#include "InputPlayer.h"

#include "engine/Coordinates.h"
#include "engine/Inspect.h"
#include "engine/dll3impact.h"
#include "platform/PadButtons.h"
#include "platform/Platform.h"
#include "state/RunRequests.h"

#include <algorithm>

namespace {

bool Plugged(int controller) {
    const std::vector<int> plugged = platform::test::Controllers();
    return std::find(plugged.begin(), plugged.end(), controller) != plugged.end();
}

} // namespace

void InputPlayer::StartFrame(long frame) {
    // The lengths repeat in a cycle: with three of them, frame 4 uses index 1. The list must not
    // be empty, as the remainder is taken by its size.
    engine::SetFramePeriod(FrameSeconds[static_cast<std::size_t>(frame) % FrameSeconds.size()]);
    for (int key : KeysToRelease) {
        engine::ReleaseKey(key);
    }
    for (int button : ButtonsToRelease) {
        engine::ReleaseMouseButton(button);
    }
    for (const auto& [pad, button] : PadButtonsToRelease) {
        engine::ReleasePadButton(pad, button);
    }
    // Without clearing, the same releases would come again on the next frame and let go of a key
    // that Press is meant to hold.
    KeysToRelease.clear();
    ButtonsToRelease.clear();
    PadButtonsToRelease.clear();
}

void InputPlayer::Press(int key) {
    engine::PressKey(key);
}

void InputPlayer::Release(int key) {
    engine::ReleaseKey(key);
}

// The key stays down until the next StartFrame, so the frame in between sees it pressed.
void InputPlayer::Tap(int key) {
    engine::PressKey(key);
    KeysToRelease.push_back(key);
}

// Takes layout coordinates and converts them to the fractions the engine's pointer uses. MoveBy
// converts nothing: its distances go to the engine as they are.
void InputPlayer::MoveTo(double x, double y) {
    engine::MoveMouse(static_cast<float>(coords::FractionXFromLayout(x)),
                      static_cast<float>(coords::FractionYFromLayout(y)));
    PutDesktopCursorOnPointer();
}

void InputPlayer::MoveBy(double x, double y) {
    engine::MoveMouseBy(static_cast<float>(x), static_cast<float>(y));
    PutDesktopCursorOnPointer();
}

// The engine's pointer and the desktop cursor over the window's client area agree, as they do on
// a desktop.
void InputPlayer::PutDesktopCursorOnPointer() {
    // Read back from the engine rather than worked out from the move, so absolute and relative
    // moves share this code.
    const double fractionX = iMouseX();
    const double fractionY = iMouseY();
    const platform::Rect rect = platform::WindowRect(platform::FindWindowByTitle(GameWindowTitle));
    // The vertical fraction covers only the part below the caption: with top 100, caption 30 and
    // bottom 730, a fraction of 0.5 gives 130 + 300 = 430.
    const int clientTop = rect.top + platform::CaptionHeight();
    platform::test::SetCursorPos(rect.left + static_cast<int>(fractionX * (rect.right - rect.left)),
                                 clientTop +
                                     static_cast<int>(fractionY * (rect.bottom - clientTop)));
}

void InputPlayer::Click(int button) {
    engine::PressMouseButton(button);
    ButtonsToRelease.push_back(button);
}

// Takes effect at the next StartFrame; the list needs at least one length.
void InputPlayer::SetFrameLengths(std::vector<double> seconds) {
    FrameSeconds = std::move(seconds);
}

void InputPlayer::PlugPad(int controller) {
    platform::test::PlugController(controller);
}

bool InputPlayer::UnplugPad(int controller) {
    if (!Plugged(controller)) {
        return false;
    }
    // Queued releases for this controller go first, or the next StartFrame would release buttons
    // on one that is no longer there.
    std::erase_if(PadButtonsToRelease,
                  [controller](const auto& held) { return held.first == controller; });
    engine::ForgetPad(controller);
    platform::test::UnplugController(controller);
    return true;
}

bool InputPlayer::PressPad(int controller, int button) {
    if (!Plugged(controller)) {
        return false;
    }
    engine::PressPadButton(controller, button);
    return true;
}

bool InputPlayer::ReleasePad(int controller, int button) {
    if (!Plugged(controller)) {
        return false;
    }
    engine::ReleasePadButton(controller, button);
    return true;
}

bool InputPlayer::TapPad(int controller, int button) {
    // Going through PressPad means a release is queued only for a press that took place.
    if (!PressPad(controller, button)) {
        return false;
    }
    PadButtonsToRelease.emplace_back(controller, button);
    return true;
}

// Nothing is queued to centre the stick again, so the caller must move it back.
bool InputPlayer::MoveStick(int controller, float x, float y) {
    if (!Plugged(controller)) {
        return false;
    }
    engine::MovePadStick(controller, pad::StickX, x);
    engine::MovePadStick(controller, pad::StickY, y);
    return true;
}
