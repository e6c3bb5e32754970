// Keyboard and mouse as the game reads them. Presses are gathered as they come; at the start
// of each run phase the presses since the previous one become that frame's clicks, each of
// which the game can take once. Clicks nobody took are gone at the next run phase.
#pragma once

#include "engine/dll3impact.h"

#include <array>
#include <bitset>

namespace engine {

class Input {
  public:
    static constexpr int KeyCount = 256;
    static constexpr int ButtonCount = 3; // 0 left, 1 right, 2 middle

    void PressKey(int code);
    void ReleaseKey(int code);
    void PressButton(int button);
    void ReleaseButton(int button);
    // While captured, every movement is also gathered as motion (layout pixels).
    void MoveMouse(float fractionX, float fractionY);
    void PlaceMouse(float fractionX, float fractionY); // put there by the game: no movement
    void AddMotion(float layoutPixelsX);
    void Capture(bool captured);
    void ReleaseAll();

    void FrameStarted();

    bool TakeKeyClick(int code);
    bool KeyDown(int code) const;
    bool TakeButtonClick(int button);
    float MouseX() const { return mouseX_; }
    float MouseY() const { return mouseY_; }
    bool Captured() const { return captured_; }
    int MotionX() const { return frameMotionX_; } // gathered up to this frame's start

    TInputFrame Frame() const; // what this frame holds, clicks not yet taken
    // The next frame holds exactly this, whatever was gathered before it starts (a replay).
    void SetNextFrame(const TInputFrame& frame);

  private:
    std::bitset<KeyCount> down_, pressed_, clicks_;
    std::bitset<ButtonCount> buttonsDown_, buttonsPressed_, buttonClicks_;
    float mouseX_ = 0.5f, mouseY_ = 0.5f;
    bool captured_ = false;
    float motionX_ = 0; // since the last frame start; the part below a pixel carries over
    int frameMotionX_ = 0;
};

} // namespace engine
