// The pointer: where it is, the hover selection it makes and the clicks it routes, by screen
// state.
#pragma once

#include <cstdint>

struct TLayoutPoint {
    int X, Y; // layout pixels
};

struct TPointerState {
    std::uint8_t MouseClick = 0;      // this frame's click: 1 left, 2 right, 0 none
    long double X = 0, Y = 0;         // cursor units, as last read
    long double LastX = 0, LastY = 0; // at the previous TrackPointer
    // The frame's reading across the picture, 0 ... 1, kept as the engine keeps its pointer (a
    // float), so that a recording holds exactly what the frame read.
    float FractionX = 0.5f, FractionY = 0.5f;
};

// While the desktop cursor is outside the windowed game, the position read last stays, so
// hover and clicks behave as if the pointer had stopped at the edge.
extern TPointerState Pointer;

// Where the pointer is, in layout pixels.
TLayoutPoint PointerLayoutPoint();
// The main menu's buttons answer the pointer: on the menu side, but not under a question.
bool MainMenuReachable();

void ReadFramePointer(); // once a frame, before any input is routed
void TrackPointer();     // places the pointer; hover selection when it moved
void RouteMouseClicks(); // sets MouseClick; routes left clicks
