// "data/records.dat": the table of the ten best scores.
#include "StoredFileFuzz.h"
#include "state/StoredFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    LoadWithStoredFile(RecordsFileName, data, size);
    return 0;
}
