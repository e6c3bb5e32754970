// Picture buttons: a resting picture and a glowing hover picture drawn over it.
#pragma once

#include "Palette.h"

#include <cairo.h>
#include <string>

namespace datagen {

enum class Arrow { None, Left, Right };

struct ButtonLook {
    double x, y, w, h; // the plate inside the picture, layout pixels
    std::string label;
    double textSize;
    Rgb accent; // the hover colour
    Arrow arrow = Arrow::None;
};

void DrawButton(cairo_t* cr, const ButtonLook& look, bool hover);

// The main menu's column buttons (366 x 133; the label inside the 53-pixel band from y 40 that
// the hit rectangle covers) and its two corner buttons (256 x 128).
ButtonLook MainMenuColumnButton(const std::string& label);
ButtonLook TellAFriendButton();
ButtonLook SubscribeButton();

} // namespace datagen
