#include "InputPlayer.h"

#include "engine/Coordinates.h"
#include "engine/Inspect.h"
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
    const double fractionX = coords::FractionXFromLayout(x);
    const double fractionY = coords::FractionYFromLayout(y);
    engine::MoveMouse(static_cast<float>(fractionX), static_cast<float>(fractionY));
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
