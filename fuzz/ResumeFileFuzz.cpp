// "data/boss.dat": the screen to come back to after the boss key, read once and deleted.
#include "StoredFileFuzz.h"
#include "state/StoredFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    LoadWithStoredFile(ResumeFileName, data, size);
    return 0;
}
