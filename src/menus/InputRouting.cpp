#include "menus/InputRouting.h"

#include "menus/Pointer.h"
#include "menus/RouteKeyboard.h"

void RouteInput() {
    RouteKeyboard();
    TrackPointer();
    RouteMouseClicks();
}
