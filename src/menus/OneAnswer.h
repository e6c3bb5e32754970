// A question takes at most one answer a frame: with Escape and Enter pressed together, or a key
// and a click, only the first acts, so an answer never acts on the screen another one opened.
#pragma once

struct TAnswerGuard {
    bool Answered = false; // this frame has taken an answer
};

extern TAnswerGuard AnswerGuard;

// The scene starts every frame's routing with it.
void StartFrameAnswers();
// True for the first answer of the current frame, false for any later one.
bool TakeAnswer();
