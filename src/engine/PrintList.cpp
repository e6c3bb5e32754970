/*
 * Prints fill the vector's slots from the front, and count_ rather than the vector's size says how
 * many are valid.
 */
#include "engine/PrintList.h"

namespace engine {

void PrintList::Add(const char* text, const TVec2& position, const TVec2& scale, float spacing,
                    int font, const TColor4& colour) {
    if (rendered_)
        Hide();
    // Slots left over after Hide() are overwritten before the vector grows.
    if (count_ == items_.size())
        items_.emplace_back();
    Print& print = items_[count_++];
    print.text.assign(text ? text : "");
    print.position = position;
    print.scale = scale;
    print.spacing = spacing;
    print.font = font;
    print.colour = colour;
}

void PrintList::Hide() {
    count_ = 0;
    rendered_ = false;
}

void PrintList::FrameStarted() {
    Hide();
}

} // namespace engine
