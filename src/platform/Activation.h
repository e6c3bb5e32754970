// A window's activation as the player sees it. Activate and ActivateApp are posted only when
// it changes: a window that was never active sends no "lost" message when it is minimised.
#pragma once

#include "platform/Platform.h"

namespace platform::activation {

void FocusGained(WindowHandle window);
void FocusLost(WindowHandle window);
void Minimised(WindowHandle window);
void Restored(WindowHandle window); // brought back from the task bar
// We asked the desktop to iconify the window; until it confirms, focus that the window manager
// briefly hands to the window while mapping it is not a return of the player.
void MinimiseAsked(WindowHandle window);

} // namespace platform::activation
