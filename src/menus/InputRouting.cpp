/*
 * Reads the controller before the keys are routed, and tracks the pointer before its clicks are.
 */
#include "menus/InputRouting.h"

#include "menus/PadKeys.h"
#include "menus/Pointer.h"
#include "menus/RouteKeyboard.h"

void RouteInput() {
    ReadPad();
    RouteKeyboard();
    TrackPointer();
    RouteMouseClicks();
}
