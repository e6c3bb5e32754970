// The game's stored files as bytes, for tests that write them before a run or read them after.
#pragma once

#include <string>

// The settings file's bytes in the current folder, "" when missing.
std::string SettingsFile();
// Settings bytes with the given display mode and boss-key binding; music and sound on, no
// country.
std::string SettingsBytes(int windowed, int bossKey, int shift, int alt, int ctrl);
