// The score screens' buttons: the chosen one fades in, the others out.
#pragma once

#include "display/MeshSprite.h"

inline void FadeByChoice(TMeshButton& button, bool chosen) {
    if (chosen) {
        button.FadeIn();
    } else {
        button.FadeOut();
    }
}
