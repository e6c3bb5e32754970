// A game controller in the menus and dialogs speaks as the keys do, so that every screen's key
// routes serve it too. Once a frame, before the routes, its presses become the keys they stand
// for on the screen that is up:
// - in play and paused: Start is Pause, Back is Escape (the paddle reads the rest itself);
// - elsewhere: the d-pad and the left stick are the arrow keys, repeated while held as a held key
//   repeats on the desktop; A is Enter, B and Back are Escape, where text is typed X is
//   Backspace, and in the score table X watches the highlighted game.
#pragma once

void ReadPad();
// A key the controller pressed this frame; each is taken once.
bool TakePadKey(int code);
void ResetPadKeys(); // as at program start: no key pressed, no direction held

// Held on a direction, the controller presses it at once, again after RepeatDelay and then every
// RepeatInterval (the desktops' own key repeat waits 500 to 660 ms, then repeats 25 to 30 times
// a second).
inline constexpr long double PadRepeatDelay = 0.5L, PadRepeatInterval = 0.04L; // seconds
// The stick points in a direction when pushed this far along it, further than across it.
inline constexpr float PadStickPoints = 0.5f;

// One direction's repeat: whether it presses in a frame in which it was held (or not) for
// `seconds` more.
class TPadRepeat {
  public:
    bool Step(bool held, long double seconds);
    // Held in play, where directions steer: it presses nothing until it has been let go, so that
    // the paddle's steering does not run on through a question that comes up.
    void Spend();

  private:
    long double HeldFor = -1; // seconds since it was first held; -1: not held
    bool Spent = false;
};
