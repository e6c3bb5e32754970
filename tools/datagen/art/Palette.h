// The game's colours: deep night blue and violet, lit by neon cyan, magenta and amber.
#pragma once

namespace datagen {

struct Rgb {
    double r, g, b;
};

constexpr Rgb Hex(unsigned value) {
    return {((value >> 16) & 0xff) / 255.0, ((value >> 8) & 0xff) / 255.0, (value & 0xff) / 255.0};
}

constexpr Rgb Mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

constexpr Rgb Lighter(Rgb c, double t) {
    return Mix(c, Rgb{1, 1, 1}, t);
}
constexpr Rgb Darker(Rgb c, double t) {
    return Mix(c, Rgb{0, 0, 0}, t);
}

namespace colour {
inline constexpr Rgb Night = Hex(0x060918);
inline constexpr Rgb Navy = Hex(0x0d1538);
inline constexpr Rgb Indigo = Hex(0x1b1f5e);
inline constexpr Rgb Violet = Hex(0x3a1a78);
inline constexpr Rgb Cyan = Hex(0x2ef2ff);
inline constexpr Rgb Magenta = Hex(0xff3cc7);
inline constexpr Rgb Amber = Hex(0xffb53b);
inline constexpr Rgb Lime = Hex(0x8cff5a);
inline constexpr Rgb Red = Hex(0xff3b3b);
inline constexpr Rgb Orange = Hex(0xff7a1f);
inline constexpr Rgb Ice = Hex(0xe6f6ff);
inline constexpr Rgb Steel = Hex(0x8796b8);
} // namespace colour

// The three looks of a level: top bar, walls and fixed bricks share one accent.
struct Theme {
    const char* name;
    Rgb accent; // neon trim
    Rgb metal;  // body of walls and fixed bricks
    Rgb deep;   // shadows
};

inline constexpr Theme Themes[3] = {
    {"Cyan Circuit", colour::Cyan, Hex(0x3a5a86), Hex(0x0b1a33)},
    {"Magenta Nebula", colour::Magenta, Hex(0x6a3a8c), Hex(0x1e0b30)},
    {"Amber Forge", colour::Amber, Hex(0x8a5a2e), Hex(0x2a1408)},
};

} // namespace datagen
