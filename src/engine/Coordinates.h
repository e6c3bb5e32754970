// The four ways a place on the screen is given, and the conversions between them.
// - Layout pixels: the 800 x 600 layout, x to the right and y down from its top-left corner.
// - World units (meshes, particles): the plane the camera looks at, centred on the layout, y up,
//   8 layout pixels to the unit: x -50 ... 50, y 37.5 (top) ... -37.5 (bottom).
// - Cursor units (sprites, prints, the pointer): x -16 (left) ... 16 (right), y 12 (top) ... -12
//   (bottom), 25 layout pixels to the unit.
// - Pointer fractions (iMouseX, iMouseY): 0 ... 1 across the layout, left to right and top to
//   bottom.
// The conversions keep the floating-point type they are given: the pointer is kept in long
// double, the engine draws in float.
#pragma once

#include <concepts>

namespace coords {

inline constexpr int LayoutWidth = 800;
inline constexpr int LayoutHeight = 600;
inline constexpr int LayoutPixelsPerWorldUnit = 8;
inline constexpr int LayoutPixelsPerCursorUnit = 25;
inline constexpr int CursorLeft = -16;
inline constexpr int CursorTop = 12;
inline constexpr int CursorWidth = LayoutWidth / LayoutPixelsPerCursorUnit;   // 32
inline constexpr int CursorHeight = LayoutHeight / LayoutPixelsPerCursorUnit; // 24

// Layout pixels and world units.

template <std::floating_point T> constexpr T WorldXFromLayout(T x) {
    return (x - LayoutWidth / 2) / LayoutPixelsPerWorldUnit;
}
template <std::floating_point T> constexpr T WorldYFromLayout(T y) {
    return (LayoutHeight / 2 - y) / LayoutPixelsPerWorldUnit;
}
template <std::floating_point T> constexpr T LayoutXFromWorld(T x) {
    return x * LayoutPixelsPerWorldUnit + LayoutWidth / 2;
}
template <std::floating_point T> constexpr T LayoutYFromWorld(T y) {
    return LayoutHeight / 2 - y * LayoutPixelsPerWorldUnit;
}
template <std::floating_point T> constexpr T WorldLengthFromLayout(T length) {
    return length / LayoutPixelsPerWorldUnit;
}
template <std::floating_point T> constexpr T LayoutLengthFromWorld(T length) {
    return length * LayoutPixelsPerWorldUnit;
}

// Cursor units, pointer fractions and layout pixels.

template <std::floating_point T> constexpr T LayoutXFromCursor(T x) {
    return (x - CursorLeft) * LayoutPixelsPerCursorUnit;
}
template <std::floating_point T> constexpr T LayoutYFromCursor(T y) {
    return (CursorTop - y) * LayoutPixelsPerCursorUnit;
}
template <std::floating_point T> constexpr T LayoutLengthFromCursor(T length) {
    return length * LayoutPixelsPerCursorUnit;
}
template <std::floating_point T> constexpr T CursorLengthFromLayout(T length) {
    return length / LayoutPixelsPerCursorUnit;
}
template <std::floating_point T> constexpr T CursorXFromFraction(T x) {
    return x * CursorWidth + CursorLeft;
}
template <std::floating_point T> constexpr T CursorYFromFraction(T y) {
    return CursorTop - y * CursorHeight;
}
template <std::floating_point T> constexpr T FractionXFromCursor(T x) {
    return (x - CursorLeft) / CursorWidth;
}
template <std::floating_point T> constexpr T FractionYFromCursor(T y) {
    return (CursorTop - y) / CursorHeight;
}
template <std::floating_point T> constexpr T LayoutXFromFraction(T x) {
    return x * LayoutWidth;
}
template <std::floating_point T> constexpr T LayoutYFromFraction(T y) {
    return y * LayoutHeight;
}
template <std::floating_point T> constexpr T FractionXFromLayout(T x) {
    return x / LayoutWidth;
}
template <std::floating_point T> constexpr T FractionYFromLayout(T y) {
    return y / LayoutHeight;
}

} // namespace coords
