// The world score table as a web page: plain HTML with its style inline, no scripts.
#pragma once

#include "ScoreStore.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace scoreserver {

inline constexpr int WorldPageRows = 100;

// Text made safe inside an element or a quoted attribute: the five markup characters become
// entities, control characters the replacement character.
std::string EscapeHtml(std::string_view text);

// The page of the best scores, each shown with its check state and, when checked, a link to its
// recording; `checkedOnly`: the page of the checked scores only (each page links the other).
std::string ScorePage(const std::vector<StoredScore>& best, bool checkedOnly = false);

// Where a checked score's recording is downloaded, and the name of its file.
std::string RecordingLink(std::int64_t scoreId);
std::string RecordingFileName(std::int64_t scoreId);

} // namespace scoreserver
