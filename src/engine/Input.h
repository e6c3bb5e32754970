// Keyboard, mouse and game controllers as the game reads them. Presses are gathered as they come;
// at the start of each run phase the presses since the previous one become that frame's clicks,
// each of which the game can take once. Clicks nobody took are gone at the next run phase.
#pragma once

#include "engine/dll3impact.h"
#include "platform/PadButtons.h"

#include <array>
#include <bitset>
#include <optional>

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
    float MouseX() const { return replaced_ ? replaced_->MouseX : mouseX_; }
    float MouseY() const { return replaced_ ? replaced_->MouseY : mouseY_; }
    bool Captured() const { return captured_; }
    // Gathered up to this frame's start.
    int MotionX() const { return replaced_ ? replaced_->MotionX : frameMotionX_; }
    bool TakePadClick(int button);
    const PadFrame& Pad() const;

    TInputFrame Frame() const; // what the player gives this frame, clicks not yet taken
    // A recording played back: this frame (Replace) or the next to start (ReplaceNext) reads
    // exactly `frame`, its controller input among it, whatever the player does. What the player
    // does is gathered all the same (Frame), and read again from the frame after.
    void Replace(const TInputFrame& frame);
    void ReplaceNext(const TInputFrame& frame);

  private:
    std::bitset<KeyCount> down_, pressed_, clicks_;
    std::bitset<ButtonCount> buttonsDown_, buttonsPressed_, buttonClicks_;
    float mouseX_ = 0.5f, mouseY_ = 0.5f;
    bool captured_ = false;
    float motionX_ = 0; // since the last frame start; the part below a pixel carries over
    int frameMotionX_ = 0;
    std::optional<TInputFrame> replaced_, nextReplaced_;

    struct PadSlot {
        int number = -1; // -1: a free place
        std::bitset<pad::ButtonCount> down;
        float x = 0, y = 0;
    };
    PadSlot* FindPad(int number, bool takeIn);
    std::array<PadSlot, PadCount> pads_{};
    std::bitset<pad::ButtonCount> padPressed_;
    PadFrame padFrame_;
    PadFrame replacedPad_; // the controller of the frame replaced
};

} // namespace engine
