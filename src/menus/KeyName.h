// The printed names of the keys the game shows (the boss key) and types (letters).
#pragma once

#include <cstdint>
#include <string>

// The name of a DirectInput key code; empty for keys without a name (Enter, Num Lock ...).
std::string KeyName(std::uint16_t Code);
