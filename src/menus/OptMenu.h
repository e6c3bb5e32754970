// The options panel: windowed or full screen, music, sound, country and the boss key.
#pragma once

class TOptMenu {
  public:
    // The player switched between windowed and full screen; the main loop restarts the engine.
    bool DisplayModeChanged = false;
};

extern TOptMenu OptMenu;
