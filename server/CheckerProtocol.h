// What the score server and its checker (`brellocheck`) agree on. The checker replays one
// recording with the game's own rules and says how the game ended; the server decides from that
// whether the score the recording was sent with is checked.
//
// Conventions
// - The server starts the checker once per recording, with no arguments, an empty environment,
//   in the folder "/" (it finds its data from its own place), and writes the recording's bytes to
//   its standard input, then closes it. Standard error goes nowhere.
// - The checker writes exactly one line to standard output, ending in "\n", and exits with
//   status 0:
//       "ended <score>"       the replay reached the game's end, with that score
//       "unfinished <score>"  the recording ran out before the game ended; the score so far
//       "unreadable"          the bytes are not a recording of this game and its levels
//   <score> is a 32-bit signed decimal as std::to_string writes it (ParseSubmitScore).
// - Anything else (another line, more than one line, more than MaxCheckerAnswerBytes, another
//   exit status, a signal, a limit reached, no end within the time limit) means "not checked".
// - A score is checked only when the answer is "ended S" with S its stored score; names are not
//   compared.
// - The checker runs in one thread, reads only, and keeps within these limits, set before it
//   starts (CheckerProcess.cpp): CPU time (brelloscore --check-seconds, default
//   DefaultCheckSeconds), twice that in wall-clock time, CheckerMemoryBytes of address space, no
//   file written or grown, CheckerOpenFiles open files, no process or thread started, no socket,
//   no signal sent to another process.
#pragma once

#include "records/SubmissionFormat.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

namespace scoreserver {

inline constexpr std::string_view CheckerName = "brellocheck";
inline constexpr std::string_view CheckerEnded = "ended ";
inline constexpr std::string_view CheckerUnfinished = "unfinished ";
inline constexpr std::string_view CheckerUnreadable = "unreadable";

inline constexpr int DefaultCheckSeconds = 5;
inline constexpr std::size_t CheckerMemoryBytes = std::size_t{512} << 20;
inline constexpr unsigned CheckerOpenFiles = 16;
// "unfinished -2147483648\n" is 23 bytes; anything longer is read no further.
inline constexpr std::size_t MaxCheckerAnswerBytes = 64;

struct CheckerAnswer {
    enum class Kind { Ended, Unfinished, Unreadable, NotChecked } kind = Kind::NotChecked;
    std::int32_t score = 0;
};

// The answer a checker's whole standard output gives; NotChecked when it is not one of the three
// lines above.
inline CheckerAnswer ReadCheckerAnswer(std::string_view output) {
    if (!output.ends_with('\n'))
        return {};
    std::string_view line = output.substr(0, output.size() - 1);
    if (line == CheckerUnreadable)
        return {CheckerAnswer::Kind::Unreadable, 0};
    for (auto [lead, kind] : {std::pair{CheckerEnded, CheckerAnswer::Kind::Ended},
                              std::pair{CheckerUnfinished, CheckerAnswer::Kind::Unfinished}})
        if (line.starts_with(lead))
            if (std::optional<std::int32_t> score = ParseSubmitScore(line.substr(lead.size())))
                return {kind, *score};
    return {};
}

} // namespace scoreserver
