// Keyboard, mouse and game controllers as the game reads them. Presses are gathered as they come;
// at the start of each run phase the presses since the previous one become that frame's clicks,
// each of which the game can take once. Clicks nobody took are gone at the next run phase.
#pragma once

#include "engine/dll3impact.h"
#include "platform/PadButtons.h"

#include <array>
#include <bitset>

namespace engine {

// What the game controllers give one frame, all of them as one: a button is down while any
// controller holds it, and the stick is the left stick pushed furthest. This is all the game
// reads of them, so a frame's PadFrame is what a recording of play keeps.
struct PadFrame {
    std::bitset<pad::ButtonCount> down, clicks; // clicks: pressed since the previous frame
    float stickX = 0, stickY = 0;               // -1 ... 1: x to the right, y downward
};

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
    // Controllers, each by its number; one not seen before is taken in (up to PadCount at once).
    static constexpr int PadCount = 8;
    void PressPadButton(int pad, int button);
    void ReleasePadButton(int pad, int button);
    void MovePadStick(int pad, int axis, float value); // -1 ... 1
    void ForgetPad(int pad);                           // unplugged: nothing held, stick centred

    void FrameStarted();

    bool TakeKeyClick(int code);
    bool KeyDown(int code) const;
    bool TakeButtonClick(int button);
    float MouseX() const { return mouseX_; }
    float MouseY() const { return mouseY_; }
    bool Captured() const { return captured_; }
    int MotionX() const { return frameMotionX_; } // gathered up to this frame's start
    bool TakePadClick(int button);
    const PadFrame& Pad() const { return padFrame_; }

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

    struct PadSlot {
        int number = -1; // -1: a free place
        std::bitset<pad::ButtonCount> down;
        float x = 0, y = 0;
    };
    PadSlot* FindPad(int number, bool takeIn);
    std::array<PadSlot, PadCount> pads_{};
    std::bitset<pad::ButtonCount> padPressed_;
    PadFrame padFrame_;
};

} // namespace engine
