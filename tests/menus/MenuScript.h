// Plays the real game headless from the first frame that routes input (the start-up fade is
// over), one scripted step after another: input steps take a frame each, checks take none and
// see the game after the previous frame.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct TStep {
    std::function<void()> Run;
    int Frames = 0; // frames the game runs after Run
};

TStep Check(std::function<void()> check);
TStep Tap(int code); // pressed this frame, released before the next
TStep Hold(int code);
TStep Release(int code);
TStep PointAt(int px, int py); // layout pixels; the engine's pointer and the desktop cursor
TStep LeftClick();
TStep Frames(int count);

void PlayScript(const std::vector<TStep>& steps);

// Names parameterised cases by their Name field.
inline constexpr auto CaseName = [](const auto& info) { return info.param.Name; };

// Engine observations.
int SoundStarts(int sound);
bool SoundPlaying(int sound);
bool MeshShown(int mesh);
std::vector<std::string> PrintTexts();
// The settings file's bytes, "" when missing.
std::string SettingsFile();
// Settings bytes with the given display mode and boss-key record.
std::string SettingsBytes(int windowed, int bossKey, int shift, int alt, int ctrl);

inline constexpr int Escape = 1, Backspace = 14, Enter = 28, LeftCtrl = 29, LeftShift = 42,
                     Space = 57, F5 = 63, NumLock = 69, F12 = 88, Up = 200, Left = 203, Right = 205,
                     Down = 208;
