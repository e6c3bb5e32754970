// brellocheck: the score server's checker. Reads one recording from standard input, plays it with
// the game's own rules on the headless game, and says how the game ended (CheckerProtocol.h).
// The server starts it with no arguments, an empty environment and "/" as its folder, within
// limits that let it read and nothing else: its data is found from its own place, and the game
// keeps no stored file.
#include "CheckerProtocol.h"
#include "display/GameData.h"
#include "records/RecordingFormat.h"
#include "session/Replay.h"
#include "state/StoredFiles.h"

#include <cerrno>
#include <cstdio>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Standard input, whole; nothing when it holds more than a readable recording or fails.
std::optional<std::vector<std::uint8_t>> ReadInput() {
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[64 * 1024];
    for (;;) {
        const ssize_t got = read(STDIN_FILENO, chunk, sizeof chunk);
        if (got == 0) {
            return bytes;
        }
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0 || bytes.size() + static_cast<std::size_t>(got) > MaxReadableRecordingBytes) {
            return std::nullopt;
        }
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
}

std::string Answer(const std::optional<ReplayOutcome>& outcome) {
    using namespace scoreserver;
    if (!outcome) {
        return std::string(CheckerUnreadable);
    }
    return std::string(outcome->GameEnded ? CheckerEnded : CheckerUnfinished) +
           std::to_string(outcome->Score);
}

} // namespace

int main(int argc, char**) {
    if (argc > 1) {
        std::fputs("usage: brellocheck < RECORDING (the score server starts it)\n", stderr);
        return 2;
    }
    if (!UseGameFolder("brellocheck")) {
        return 1;
    }
    KeepNoStoredFiles();
    const std::optional<std::vector<std::uint8_t>> recording = ReadInput();
    const std::string line = Answer(recording ? ReplayRecording(*recording) : std::nullopt) + "\n";
    return std::fputs(line.c_str(), stdout) >= 0 && std::fflush(stdout) == 0 ? 0 : 1;
}
