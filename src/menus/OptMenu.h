// The options panel: windowed or full screen, music, sound effects, the player's country and
// the boss key. It edits EditedSettings and saves after every change.
#pragma once

#include "display/MeshSprite.h"
#include "display/PanelSlide.h"

#include <array>
#include <cstdint>

class TOptMenu {
  public:
    void Init();
    void Build(); // open or closed as before, and slid all the way
    void Open();
    void Close(); // saves the settings, even unchanged
    void CloseToMenu();
    void MoveSelection(bool Up); // rows 1 ... 5, wrapping, with the move sound
    // The row above or below, wrapping at the ends.
    static std::uint8_t RowBeside(std::uint8_t Row, bool Up);
    void Update();

    // The row (1 ... 5) that mark m (1 ... 7) highlights.
    static constexpr std::array<std::uint8_t, 7> MarkRows{1, 2, 3, 4, 5, 4, 5};

    std::uint8_t Selected = 1; // 1 display, 2 music, 3 sound, 4 country, 5 boss key
    TMeshSprite Panel;
    TMeshSprite Title;
    std::array<TMeshSprite, 7> Marks;
    TMeshButton WindowedButton, FullScreenButton;
    TMeshButton MusicOnButton, MusicOffButton;
    TMeshButton SoundOnButton, SoundOffButton;
    // The player switched between windowed and full screen; the main loop restarts the engine.
    bool DisplayModeChanged = false;
    long double LastBlink = 0; // engine time of the text cursor's last blink
    long double BlinkInterval = 0.5;
    bool BlinkOn = true;
    bool Visible = false;
    std::int32_t Slide = 0; // 0 off screen ... 100 in place
    // The panel, the title, the seven marks and the six buttons.
    std::array<THome, 15> Homes;

  private:
    std::array<TMeshButton*, 6> AllButtons();
    void Place();
    void Highlight();
    void PrintCountry() const;
    void PrintBossKey() const;
};

extern TOptMenu OptMenu;

// Writes EditedSettings to the settings file and puts them in force: the music follows at
// once, and a changed display mode restarts the engine in the new mode.
void SaveSettings();
