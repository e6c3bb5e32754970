#include "gameplay/Banner.h"

#include "engine/dll3impact.h"
#include "state/FrameClock.h"
#include "state/SceneHandles.h"

#include <cmath>

void TBanner::Start() {
    Running = 2.0L;
    Grow = 0;
    Angle = 0;
    Alpha = 0;
    Pulsing = true;
}

// 20 frames of growth, the pulse (about 126 frames to 4 pi), 20 frames of shrinking.
void TBanner::Advance(const TBannerStyle& Style, bool Hold) {
    if (Pulsing) {
        if (Grow < 1) {
            Grow += FrameStep() * 0.05L;
            Alpha += FrameStep() * 0.05L;
        } else if (Angle < Style.PulseEnd) {
            Alpha = std::cos(Angle) * 0.4L + 0.6L;
            Angle += FrameStep() * 0.1L;
        } else if (!Hold) {
            Pulsing = false;
        }
    } else if (Grow > 0) {
        Grow -= Style.ShrinkPerStep ? FrameStep() * 0.05L : 0.05L;
        Alpha -= Style.ShrinkPerStep ? FrameStep() * 0.05L : 0.05L;
    } else {
        Running = -1.0L;
    }
}

// The last frame of the shrink can leave the scale just below 0: such a print draws nothing.
void TBanner::Print(const char* Text, const TBannerStyle& Style) const {
    const auto grow = static_cast<float>(Grow);
    iPrintColorSet(1, 1, 0, static_cast<float>(Alpha));
    iPrint(Text, Vec2((1 - grow) * Style.Reach - Style.Left, 0), Vec2(grow, grow), Style.Spacing,
           Scene.MenuFont);
    iPrintColorSet(1, 1, 1, 1);
}
