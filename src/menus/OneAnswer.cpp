/*
 * One flag holds the frame's answer: StartFrameAnswers clears it, the first TakeAnswer sets it.
 */
#include "menus/OneAnswer.h"

TAnswerGuard AnswerGuard;

void StartFrameAnswers() {
    AnswerGuard.Answered = false;
}

bool TakeAnswer() {
    if (AnswerGuard.Answered) {
        return false;
    }
    AnswerGuard.Answered = true;
    return true;
}
