#include "StoredFileFuzz.h"

#include "FuzzSupport.h"
#include "display/AssetNames.h"
#include "records/SubmissionFormat.h"
#include "shell/GameState.h"
#include "state/StoredFiles.h"

void LoadWithStoredFile(const char* storedName, const std::uint8_t* data, std::size_t size) {
    ResetGameState();
    WriteScratchFile(asset::DiskPath(storedName), data, size);
    InScratchFolder([] { LoadStoredFiles(); });
    // What the options panel and the score table show and send of what was read.
    Expect(Settings.Country.Text().size() <= 10, "a country holds at most ten characters");
    Expect(IsSubmitLetters(SubmitLetters(Settings.Country.Text())), "a country sends letters");
    for (const TRecordEntry& entry : Records)
        Expect(entry.Name.Text().size() <= 10, "a name holds at most ten characters");
}
