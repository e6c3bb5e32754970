// The game's reading of the score server's list of checked scores.
#include "FuzzSupport.h"
#include "records/SubmissionFormat.h"

// Reads the input as a list, checks each entry, and rebuilds the body from the entries with
// WorldListLine.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    const std::optional<std::vector<WorldListEntry>> list = ReadWorldList(body);
    if (!list)
        return 0;
    Expect(list->size() <= WorldListRows, "no more entries than the list holds");
    std::string written;
    for (const WorldListEntry& entry : *list) {
        Expect(entry.number > 0 && IsSubmitLetters(entry.name) && IsSubmitLetters(entry.country),
               "every entry is as the protocol allows");
        written += WorldListLine(entry);
    }
    // Compared byte for byte and in order, so a body with anything the entries don't reproduce has
    // to be refused by ReadWorldList.
    Expect(written == body, "the list reads only what the server's own lines write");
    return 0;
}
