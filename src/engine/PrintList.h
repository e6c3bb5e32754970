// The texts of a frame. A frame's prints show until that frame has been rendered; every
// frame starts with none, so texts printed every frame never pile up.
#pragma once

#include "engine/dll3impact.h"

#include <span>
#include <string>
#include <vector>

namespace engine {

struct Print {
    std::string text;
    TVec2 position; // cursor units: left end of the line, vertical centre
    TVec2 scale;
    float spacing;
    int font;
    TColor4 colour;
};

class PrintList {
  public:
    void Add(const char* text, const TVec2& position, const TVec2& scale, float spacing, int font,
             const TColor4& colour);
    void Hide();
    void FrameStarted();
    // Marks the prints as shown: the next print starts a new list.
    void Rendered() { rendered_ = true; }
    // The current frame's prints, or once it has rendered, those it showed.
    std::span<const Print> Items() const { return {items_.data(), count_}; }

  private:
    std::vector<Print> items_; // kept between frames so their texts reuse their storage
    std::size_t count_ = 0;
    bool rendered_ = false;
};

} // namespace engine
