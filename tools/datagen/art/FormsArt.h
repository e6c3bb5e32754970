// The picture buttons of the main menu and every picture of "data/Forms.dat".
#pragma once

#include "Catalogue.h"

#include <vector>

namespace datagen {

std::vector<Picture> MainMenuPack();
std::vector<Picture> FormsPack();

} // namespace datagen
