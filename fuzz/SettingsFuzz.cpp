// "data/settings.dat": the options the game starts with.
#include "StoredFileFuzz.h"
#include "state/StoredFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    LoadWithStoredFile(SettingsFileName, data, size);
    return 0;
}
