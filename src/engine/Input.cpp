/*
 * Gathers input between frames, and FrameStarted turns it into what the game reads until the next
 * frame. A press sets both a held bit and a pressed bit, and a release clears only the held one,
 * so a tap shorter than a frame still gives a click. The readers prefer a replaced frame to the
 * live one, while the gathering goes on beneath it. FrameStarted belongs once in each frame, as a
 * second call would drop clicks not yet taken.
 */
#include "engine/Input.h"

#include "engine/Coordinates.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

bool IsKey(int code) {
    return code >= 0 && code < Input::KeyCount;
}
bool IsButton(int button) {
    return button >= 0 && button < Input::ButtonCount;
}
bool IsPadButton(int button) {
    return button >= 0 && button < pad::ButtonCount;
}

} // namespace

void Input::PressKey(int code) {
    if (!IsKey(code))
        return;
    down_.set(code);
    pressed_.set(code);
}

void Input::ReleaseKey(int code) {
    if (IsKey(code))
        down_.reset(code);
}

void Input::PressButton(int button) {
    if (!IsButton(button))
        return;
    buttonsDown_.set(button);
    buttonsPressed_.set(button);
}

void Input::ReleaseButton(int button) {
    if (IsButton(button))
        buttonsDown_.reset(button);
}

void Input::MoveMouse(float fractionX, float fractionY) {
    const float x = std::clamp(fractionX, 0.0f, 1.0f);
    // Must come before PlaceMouse, which overwrites the old position. The clamped x is used, so
    // pushing beyond the edge adds no motion.
    AddMotion((x - mouseX_) * coords::LayoutWidth);
    PlaceMouse(fractionX, fractionY);
}

void Input::PlaceMouse(float fractionX, float fractionY) {
    mouseX_ = std::clamp(fractionX, 0.0f, 1.0f);
    mouseY_ = std::clamp(fractionY, 0.0f, 1.0f);
}

void Input::AddMotion(float layoutPixelsX) {
    if (captured_)
        motionX_ += layoutPixelsX;
}

void Input::Capture(bool captured) {
    captured_ = captured;
    // Motion from before the change must not count after it.
    motionX_ = 0;
    frameMotionX_ = 0;
}

// Presses already gathered still become clicks, and the controllers keep their state.
void Input::ReleaseAll() {
    down_.reset();
    buttonsDown_.reset();
}

// Looks through all places for the number before taking a free one; otherwise a controller behind
// a freed place would be entered twice. With all places taken, a new controller gets nullptr and
// its input is dropped.
Input::PadSlot* Input::FindPad(int number, bool takeIn) {
    for (PadSlot& p : pads_) {
        if (p.number == number)
            return &p;
    }
    if (!takeIn)
        return nullptr;
    for (PadSlot& p : pads_) {
        if (p.number < 0) {
            p = PadSlot{number, {}, 0, 0};
            return &p;
        }
    }
    return nullptr;
}

void Input::PressPadButton(int number, int button) {
    PadSlot* p = FindPad(number, true);
    if (!p || !IsPadButton(button))
        return;
    p->down.set(button);
    padPressed_.set(button);
}

void Input::ReleasePadButton(int number, int button) {
    PadSlot* p = FindPad(number, false);
    if (p && IsPadButton(button))
        p->down.reset(button);
}

void Input::MovePadStick(int number, int axis, float value) {
    PadSlot* p = FindPad(number, true);
    if (!p)
        return;
    const float v = std::clamp(value, -1.0f, 1.0f);
    // Other axes change nothing here, though their event still takes the controller in.
    if (axis == pad::StickX)
        p->x = v;
    else if (axis == pad::StickY)
        p->y = v;
}

void Input::ForgetPad(int number) {
    if (PadSlot* p = FindPad(number, false))
        *p = PadSlot{};
}

void Input::FrameStarted() {
    // The exchange empties the queued frame, so it serves one frame; without another, the live
    // input is read again.
    if (const auto next = std::exchange(nextReplaced_, std::nullopt))
        Replace(*next);
    else
        replaced_.reset();
    // Assigned rather than merged, so clicks not taken in the last frame lapse.
    clicks_ = pressed_;
    pressed_.reset();
    buttonClicks_ = buttonsPressed_;
    buttonsPressed_.reset();
    // The cast cuts toward zero and the rest carries over: 2.7 gives 2 and leaves 0.7, -2.7 gives
    // -2 and leaves -0.7.
    frameMotionX_ = static_cast<int>(motionX_);
    motionX_ -= static_cast<float>(frameMotionX_);

    padFrame_ = PadFrame{};
    padFrame_.clicks = padPressed_;
    padPressed_.reset();
    float furthest = 0;
    for (const PadSlot& p : pads_) {
        padFrame_.down |= p.down;
        const float reach = p.x * p.x + p.y * p.y;
        // Squared lengths are enough to compare. On a tie the earlier place wins, and with all
        // sticks centred the values stay 0.
        if (reach > furthest) {
            furthest = reach;
            padFrame_.stickX = p.x;
            padFrame_.stickY = p.y;
        }
    }
}

TInputFrame Input::Frame() const {
    static_assert(sizeof(TInputFrame::KeysDown) == sizeof(down_) &&
                  sizeof(TInputFrame::ButtonClicks) == sizeof(buttonClicks_));
    // Filled by position, so the order must follow the fields of TInputFrame.
    return {down_,         clicks_,        buttonClicks_,    mouseX_,          mouseY_,
            frameMotionX_, padFrame_.down, padFrame_.clicks, padFrame_.stickX, padFrame_.stickY};
}

void Input::Replace(const TInputFrame& frame) {
    replaced_ = frame;
    // TakePadClick clears clicks in this copy, so the controller fields in replaced_ stay as
    // given.
    replacedPad_ = PadFrame{frame.PadDown, frame.PadClicks, frame.StickX, frame.StickY};
}

void Input::ReplaceNext(const TInputFrame& frame) {
    nextReplaced_ = frame;
}

bool Input::TakeKeyClick(int code) {
    // A reference, so that clearing the bit below takes the click from the set it was read from.
    auto& clicks = replaced_ ? replaced_->KeyClicks : clicks_;
    if (!IsKey(code) || !clicks.test(code))
        return false;
    clicks.reset(code);
    return true;
}

bool Input::TakePadClick(int button) {
    PadFrame& pad = replaced_ ? replacedPad_ : padFrame_;
    if (!IsPadButton(button) || !pad.clicks.test(button))
        return false;
    pad.clicks.reset(button);
    return true;
}

const PadFrame& Input::Pad() const {
    // Refers to Input's own state: it changes as clicks are taken and frames start.
    return replaced_ ? replacedPad_ : padFrame_;
}

bool Input::KeyDown(int code) const {
    return IsKey(code) && (replaced_ ? replaced_->KeysDown : down_).test(code);
}

bool Input::TakeButtonClick(int button) {
    auto& clicks = replaced_ ? replaced_->ButtonClicks : buttonClicks_;
    if (!IsButton(button) || !clicks.test(button))
        return false;
    clicks.reset(button);
    return true;
}

} // namespace engine
