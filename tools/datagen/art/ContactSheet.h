// Contact sheets: one PNG per pack and one for the loose pictures, each picture labelled with
// its file and index, read back from a finished data folder.
#pragma once

#include <string>

namespace datagen {

bool WriteContactSheets(const std::string& dataRoot, const std::string& sheetDir);

} // namespace datagen
