// A player's hands on the headless game: keys, the pointer and its buttons, game controllers,
// and how long each frame lasts. StartFrame comes first in every frame; the inputs given after it
// count in that frame.
#pragma once

#include <utility>
#include <vector>

class InputPlayer {
  public:
    void StartFrame(long frame); // lets go of the taps and clicks of the frame before
    void Press(int key);         // a key code from "platform/KeyCodes.h"
    void Release(int key);
    void Tap(int key); // pressed in this frame only
    // The pointer to layout pixel (x, y) of the 800 x 600 screen: the engine's pointer and the
    // desktop cursor over the window's client area agree, as they do on a desktop.
    void MoveTo(double x, double y);
    // The mouse moved by so many layout pixels: in play, where the game captures the pointer,
    // only the movement counts; elsewhere the pointer goes that far.
    void MoveBy(double x, double y);
    void Click(int button); // 0 left, 1 right; pressed in this frame only
    // Game controllers by number, as the desktop's controller events give them; a button from
    // "platform/PadButtons.h". Input to a controller that is not plugged in is refused (false).
    void PlugPad(int controller);
    bool UnplugPad(int controller); // posts what an unplugged controller posts
    bool PressPad(int controller, int button);
    bool ReleasePad(int controller, int button);
    bool TapPad(int controller, int button);          // pressed in this frame only
    bool MoveStick(int controller, float x, float y); // the left stick, -1 ... 1 (y downward)
    // Frame lengths in seconds, used in turn, frame by frame (1/75 until told otherwise).
    void SetFrameLengths(std::vector<double> seconds);

  private:
    void PutDesktopCursorOnPointer();
    std::vector<double> FrameSeconds{1.0 / 75};
    std::vector<int> KeysToRelease;
    std::vector<int> ButtonsToRelease;
    std::vector<std::pair<int, int>> PadButtonsToRelease; // controller, button
};
