#include "InputPlayer.h"

#include "engine/Coordinates.h"
#include "engine/Inspect.h"
#include "engine/dll3impact.h"
#include "platform/Platform.h"
#include "state/RunRequests.h"

void InputPlayer::StartFrame(long frame) {
    engine::SetFramePeriod(FrameSeconds[static_cast<std::size_t>(frame) % FrameSeconds.size()]);
    for (int key : KeysToRelease) {
        engine::ReleaseKey(key);
    }
    for (int button : ButtonsToRelease) {
        engine::ReleaseMouseButton(button);
    }
    KeysToRelease.clear();
    ButtonsToRelease.clear();
}

void InputPlayer::Press(int key) {
    engine::PressKey(key);
}

void InputPlayer::Release(int key) {
    engine::ReleaseKey(key);
}

void InputPlayer::Tap(int key) {
    engine::PressKey(key);
    KeysToRelease.push_back(key);
}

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
    const double fractionX = iMouseX();
    const double fractionY = iMouseY();
    const platform::Rect rect = platform::WindowRect(platform::FindWindowByTitle(GameWindowTitle));
    const int clientTop = rect.top + platform::CaptionHeight();
    platform::test::SetCursorPos(rect.left + static_cast<int>(fractionX * (rect.right - rect.left)),
                                 clientTop +
                                     static_cast<int>(fractionY * (rect.bottom - clientTop)));
}

void InputPlayer::Click(int button) {
    engine::PressMouseButton(button);
    ButtonsToRelease.push_back(button);
}

void InputPlayer::SetFrameLengths(std::vector<double> seconds) {
    FrameSeconds = std::move(seconds);
}
