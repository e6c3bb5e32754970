// The paddle: five forms with their flash pictures, the morph frames between them, the explosion
// and the missile ("data/Bita.dat").
#pragma once

#include "Catalogue.h"

#include <vector>

namespace datagen {

std::vector<Picture> BitaPack();

} // namespace datagen
