// The three lines of text that play shows at the middle of the screen: the level's number at its
// start, "TIME IS OVER!" and "LEVEL COMPLETE!". Each grows from nothing, pulses, and shrinks away.
#pragma once

#include <numbers>

struct TBannerStyle {
    long double PulseEnd; // the pulse's last angle, radians
    bool ShrinkPerStep;   // the shrink follows the frame step (else a fixed amount a frame)
    float Reach, Left;    // printed at x = (1 - grow) * Reach - Left, so it stays centred
    float Spacing;
};

inline constexpr TBannerStyle IntroStyle{4 * std::numbers::pi_v<long double>, false, 3, 3, 0.2f};
inline constexpr TBannerStyle TimeOverStyle{8 * std::numbers::pi_v<long double>, true, 5, 5, 0.1f};
inline constexpr TBannerStyle CompleteStyle{8 * std::numbers::pi_v<long double>, true, 5, 8, 0.2f};

struct TBanner {
    long double Grow = 0; // 0 ... 1, the text's scale
    long double Alpha = 0;
    long double Angle = 0;    // of the pulse
    bool Pulsing = false;     // growing or pulsing; false while it shrinks
    long double Running = -1; // 2 while on screen, -1 once gone

    void Start();
    bool OnScreen() const { return Running > 0; }
    // One frame. While Hold is set the pulse does not give way to the shrink.
    void Advance(const TBannerStyle& Style, bool Hold = false);
    void Print(const char* Text, const TBannerStyle& Style) const;
};
