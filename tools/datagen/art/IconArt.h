// The game's icon for the desktop's menus: a paddle, a ball and a row of bricks on the night sky.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace datagen {

inline constexpr int IconSizes[] = {16, 24, 32, 48, 64, 128, 256, 512};

// The icon at size x size pixels, as PNG bytes.
std::vector<std::uint8_t> IconPng(int size);

// Writes <folder>/<size>x<size>/apps/<name>.png for every size; false when one cannot be written.
bool WriteIcons(const std::string& folder, const std::string& name);

} // namespace datagen
